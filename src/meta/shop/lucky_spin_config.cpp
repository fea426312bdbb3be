/*
 * Reads the lucky spin's settings from JSON and accepts them only when every required value is
 * present and in range. LoadFromAssetDir passes the file's text to FromJson and logs a failure.
 * There is no fallback configuration, so callers must handle an empty result.
 */
#include "meta/shop/lucky_spin_config.h"

#include <cmath>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {
namespace {

// Both bounds are inclusive. `out` is also written for a number out of range, so use it only after
// a true result.
bool ReadNumber(const nlohmann::json& j, const char* key, double low, double high, double& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out) && out >= low && out <= high;
}

}  // namespace

std::optional<LuckySpinConfig> LuckySpinConfig::FromJson(const std::string& text) {
    auto json = engine::JsonUtility::Parse(text);
    if (!json || !json->is_object()) return std::nullopt;
    LuckySpinConfig out;
    const auto base = json->find("baseCoins");
    // A value written as 100.0 is refused, because JSON parsing makes it a float. Reading 64 bits
    // first lets the range check run before the narrowing to int.
    if (base == json->end() || !base->is_number_integer()) return std::nullopt;
    const auto coins = base->get<int64_t>();
    if (coins < 0 || coins > 100000) return std::nullopt;
    out.baseCoins = static_cast<int>(coins);
    double duration = 0;
    if (!ReadNumber(*json, "duration", 0.1, 30, duration)) return std::nullopt;
    out.duration = static_cast<float>(duration);
    const auto zones = json->find("zones");
    if (zones == json->end() || !zones->is_array() || zones->empty()) return std::nullopt;
    for (const auto& z : *zones) {
        double percent = 0, multi = 0;
        // ReadNumber's lower bound lets 0 through, so a zero multiplier is excluded separately.
        if (!z.is_object() || !ReadNumber(z, "percent", 0, 1, percent) ||
            !ReadNumber(z, "multi", 0, 100, multi) || multi <= 0)
            return std::nullopt;
        // The wheel's walk stops at the first zone above the bar, so a zone out of order is never reached.
        if (!out.zones.empty() && percent <= out.zones.back().percent) return std::nullopt;
        out.zones.push_back({static_cast<float>(percent), static_cast<float>(multi)});
    }
    return out;
}

std::optional<LuckySpinConfig> LuckySpinConfig::LoadFromAssetDir(const std::string& assetDir) {
    const std::string path = assetDir + "/config/lucky_spin.json";
    if (auto text = engine::ReadWholeFile(path, 1u << 16)) {
        if (auto parsed = FromJson(*text)) return parsed;
        engine::Debug::LogError("LuckySpinConfig: " + path + " is not a lucky spin");
    } else {
        engine::Debug::LogError("LuckySpinConfig: cannot read " + path);
    }
    return std::nullopt;
}

}  // namespace twofold
