/*
 * Supplies the choices for the start-block picker, from a JSON asset when it yields at least one
 * valid entry and from a built-in list otherwise. LoadFromAssetDir reads the text, FromJson
 * filters it entry by entry, and Default covers both an unreadable file and one with nothing
 * usable. Callers of LoadFromAssetDir therefore get a non-empty list whatever the asset holds.
 */
#include "gameplay/screens/start_block_choices.h"

#include <cmath>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {

StartBlockChoices StartBlockChoices::Default() {
    StartBlockChoices c;
    c.choices = {{BigNumber(2, 0), 0},
                 {BigNumber(8, 0), 0},
                 {BigNumber(32, 0), 50},
                 {BigNumber(128, 0), 150},
                 {BigNumber(512, 0), 400}};
    return c;
}

std::optional<StartBlockChoices> StartBlockChoices::FromJson(const std::string& text) {
    auto json = engine::JsonUtility::Parse(text);
    if (!json || !json->is_object() || !json->contains("choices") || !(*json)["choices"].is_array())
        return std::nullopt;
    StartBlockChoices out;
    for (const auto& item : (*json)["choices"]) {
        if (!item.is_object()) continue;
        const auto value = item.find("value");
        if (value == item.end() || !value->is_number()) continue;
        // The power-of-two test rounds the exponent and raises 2 to it again: 6 has log2 of about
        // 2.58, rounds to 3 and gives 8, so 6 is dropped, while 32 gives 5 and 32 again.
        const double v = value->get<double>();
        // Blocks are powers of two from 2; anything else would deal values the board never makes.
        if (!std::isfinite(v) || v < 2 || std::exp2(std::round(std::log2(v))) != v) {
            engine::Debug::LogWarning("StartBlockChoices: a choice that is not a block value was dropped");
            continue;
        }
        StartBlockChoice c;
        c.value = BigNumber(v, 0).compressed();
        const auto price = item.find("price");
        // A missing or non-integer price, such as 49.5 or a string, leaves the default 0, so the
        // choice is free.
        if (price != item.end() && price->is_number_integer()) c.price = price->get<int32_t>();
        out.choices.push_back(c);
    }
    if (out.choices.empty()) return std::nullopt;
    return out;
}

StartBlockChoices StartBlockChoices::LoadFromAssetDir(const std::string& assetDir) {
    const std::string path = assetDir + "/config/start_blocks.json";
    if (auto text = engine::ReadWholeFile(path, 1u << 20)) {
        if (auto parsed = FromJson(*text)) return *parsed;
        engine::Debug::LogWarning("StartBlockChoices: " + path +
                                  " holds no choices; using the built-in ones");
    } else {
        engine::Debug::LogWarning("StartBlockChoices: cannot read " + path + "; using the built-in choices");
    }
    return Default();
}

}  // namespace twofold
