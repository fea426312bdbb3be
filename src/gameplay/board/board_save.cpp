#include "gameplay/board/board_save.h"

#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {

namespace {

using nlohmann::json;

json NumberToJson(const BigNumber& n) {
    return json{{"Value", n.Value}, {"exponent", n.exponent}};
}

// Strict reading: every member present with the right kind, or the whole board is refused.
bool ReadCell(const json& j, SavedCell& c) {
    if (!j.is_object() || !j.contains("position") || !j.contains("_value")) return false;
    const json& p = j["position"];
    const json& v = j["_value"];
    if (!p.is_object() || !v.is_object()) return false;
    if (!p.contains("x") || !p.contains("y") || !p["x"].is_number_integer() || !p["y"].is_number_integer())
        return false;
    if (!v.contains("Value") || !v.contains("exponent") || !v["Value"].is_number() ||
        !v["exponent"].is_number_integer())
        return false;
    c.position.x = p["x"].get<int32_t>();
    c.position.y = p["y"].get<int32_t>();
    c._value.Value = v["Value"].get<double>();
    c._value.exponent = v["exponent"].get<int64_t>();
    return true;
}

}  // namespace

std::string SavedBoard::ToJson() const {
    json items = json::array();
    for (const SavedCell& c : Items)
        items.push_back(json{{"position", c.position}, {"_value", NumberToJson(c._value)}});
    return engine::JsonUtility::ToJson(json{{"Items", std::move(items)}});
}

std::optional<SavedBoard> SavedBoard::FromJson(const std::string& text) {
    auto j = engine::JsonUtility::Parse(text);
    if (!j || !j->is_object() || !j->contains("Items") || !(*j)["Items"].is_array()) return std::nullopt;
    SavedBoard board;
    for (const json& one : (*j)["Items"]) {
        SavedCell c;
        if (!ReadCell(one, c)) {
            engine::Debug::LogWarning("Board: a saved cell record is malformed");
            return std::nullopt;
        }
        board.Items.push_back(c);
    }
    return board;
}

}  // namespace twofold
