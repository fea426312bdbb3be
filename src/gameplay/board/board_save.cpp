#include "gameplay/board/board_save.h"

#include <limits>

#include "base/numbers/number_checks.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {

namespace {

using nlohmann::json;

// A JSON integer that fits T; a larger one must not be cut down to a different, valid-looking number.
template <class T>
bool ReadInteger(const json& j, T& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    const auto i = j.get<int64_t>();
    if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(i);
    return true;
}

// Strict reading: every member present with the right kind, or the whole board is refused.
bool ReadCell(const json& j, SavedCell& c) {
    if (!j.is_object() || !j.contains("position") || !j.contains("_value")) return false;
    const json& p = j["position"];
    const json& v = j["_value"];
    if (!p.is_object() || !v.is_object()) return false;
    if (!p.contains("x") || !p.contains("y") || !v.contains("Value") || !v.contains("exponent") ||
        !v["Value"].is_number())
        return false;
    c._value.Value = v["Value"].get<double>();
    return ReadInteger(p["x"], c.position.x) && ReadInteger(p["y"], c.position.y) &&
           ReadInteger(v["exponent"], c._value.exponent);
}

}  // namespace

std::string SavedBoard::CheckWhole(int32_t width, int32_t height) const {
    if (Items.size() != static_cast<size_t>(width * height))
        return "the saved board has " + std::to_string(Items.size()) + " slots instead of " +
               std::to_string(width * height);
    auto filled = [this](size_t i) { return Items[i]._value.Value != 0.0; };
    for (size_t i = 0; i < Items.size(); ++i) {
        const SavedCell& s = Items[i];
        const Vector2Int expect{static_cast<int32_t>(i) % width, static_cast<int32_t>(i) / width};
        const std::string where = " at slot " + std::to_string(i);
        if (s.position.x < 0 || s.position.x >= width || s.position.y < 0 || s.position.y >= height)
            return "a position is off the board" + where;
        if (!filled(i)) continue;  // an empty slot: (0, 0), value 0
        // A block must sit in the slot it names, hold a block value and rest on something: a board
        // this program wrote never has anything else.
        if (!(s.position == expect)) return "a block names another slot" + where;
        if (!IsBlockValue(s._value)) return "a block value is not a power of two within the units" + where;
        if (expect.y > 0 && !filled(i - static_cast<size_t>(width))) return "a block floats" + where;
    }
    return {};
}

std::string SavedBoard::ToJson() const {
    // Written out directly, as the JSON library's compact form of the record would be (its keys
    // sorted): every settled shot stores the board, and a document tree of 35 records cost most
    // of a headless frame that saves.
    std::string out = R"({"Items":[)";
    out.reserve(out.size() + Items.size() * 72 + 2);
    for (size_t i = 0; i < Items.size(); ++i) {
        const SavedCell& c = Items[i];
        if (i > 0) out += ',';
        out += R"({"_value":{"Value":)";
        out += json(c._value.Value).dump();
        out += R"(,"exponent":)";
        out += std::to_string(c._value.exponent);
        out += R"(},"position":{"x":)";
        out += std::to_string(c.position.x);
        out += R"(,"y":)";
        out += std::to_string(c.position.y);
        out += "}}";
    }
    out += "]}";
    return out;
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

std::string SavedQueue::ToJson() const {
    json items = json::array();
    for (const BigNumber& v : Items) items.push_back({{"Value", v.Value}, {"exponent", v.exponent}});
    return json{{"Items", items}}.dump();
}

std::optional<SavedQueue> SavedQueue::FromJson(const std::string& text) {
    auto j = engine::JsonUtility::Parse(text);
    if (!j || !j->is_object() || !j->contains("Items") || !(*j)["Items"].is_array()) return std::nullopt;
    SavedQueue queue;
    for (const json& one : (*j)["Items"]) {
        BigNumber v;
        if (!one.is_object() || !one.contains("Value") || !one["Value"].is_number() ||
            !one.contains("exponent") || !ReadInteger(one["exponent"], v.exponent))
            return std::nullopt;
        v.Value = one["Value"].get<double>();
        if (!IsBlockValue(v)) return std::nullopt;
        queue.Items.push_back(v.compressed());
    }
    return queue;
}

}  // namespace twofold
