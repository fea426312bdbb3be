#pragma once
// Arrays of records as JSON: the array is wrapped in a record whose one member is "Items", the form
// the JSON utility reads and writes. DBItem is the base record of catalogue entries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_utility.h"

namespace twofold {

namespace Kelvor::Data {

struct DBItem {
    std::string id;
    std::string name;
};
inline void to_json(nlohmann::json& j, const DBItem& i) {
    j = nlohmann::json{{"id", i.id}, {"name", i.name}};
}
inline void from_json(const nlohmann::json& j, DBItem& i) {
    i.id = j.value("id", std::string());
    i.name = j.value("name", std::string());
}

class JsonHelper {
  public:
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        nlohmann::json items = nlohmann::json::array();
        for (const T& t : array) items.push_back(t);
        nlohmann::json wrapper{{"Items", items}};
        return wrapper.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    // Empty when the text is not a wrapper of such records (the JSON utility logs why).
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        auto j = engine::JsonUtility::Parse(json);
        if (!j || !j->is_object() || !j->contains("Items") || !(*j)["Items"].is_array()) return {};
        auto items = engine::JsonUtility::FromJson<std::vector<T>>((*j)["Items"].dump());
        return items ? std::move(*items) : std::vector<T>{};
    }

    template <class T>
    static std::vector<T> FromUnFixJson(std::string_view json) {
        return FromJson<T>("{\"Items\":" + std::string(json) + "}");
    }
};

}  // namespace Kelvor::Data

}  // namespace twofold
