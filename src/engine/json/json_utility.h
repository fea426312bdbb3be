#pragma once
// Plain records to and from JSON text. A record type provides to_json/from_json for
// nlohmann::json (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT does it in one line). Reading
// never throws: text that does not fit the record gives nullopt and a log line.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/log.h"

namespace engine {

class JsonUtility {
  public:
    template <class T>
    static std::string ToJson(const T& record, bool pretty = false) {
        nlohmann::json j = record;
        return j.dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    template <class T>
    static std::optional<T> FromJson(std::string_view text) {
        nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded()) {
            Debug::LogWarning("JsonUtility: text is not JSON");
            return std::nullopt;
        }
        try {
            return j.get<T>();
        } catch (const nlohmann::json::exception& e) {
            // nlohmann reports shape mismatches by exception; keep them inside this boundary.
            Debug::LogWarning(std::string("JsonUtility: ") + e.what());
            return std::nullopt;
        }
    }

    static std::optional<nlohmann::json> Parse(std::string_view text) {
        nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    }

    // The text member `key` of an object, or "" when it is missing or not text (nlohmann's
    // value() throws on a type mismatch; a designer's typo must not).
    static std::string StringMember(const nlohmann::json& j, const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
};

}  // namespace engine
