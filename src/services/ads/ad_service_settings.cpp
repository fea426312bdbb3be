/*
 * Builds the ad service's settings from JSON, replacing built-in values where the text supplies
 * usable ones. Loading reads the file and hands its text to the parser, which fills the shared
 * behaviour first and then each unit's override on top of it. A field of the wrong type keeps its
 * fallback, so one bad entry does not discard the rest.
 */
#include "services/ads/ad_service_settings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/io/atomic_file.h"
#include "engine/log/log.h"

namespace twofold::services {

namespace {

// Out-of-range numbers are clamped, while missing or non-numeric ones give the fallback: a
// fillRate of 1.5 becomes 1, but the string "0.5" leaves the fallback in place.
double Number(const nlohmann::json& j, const char* key, double fallback, double lo, double hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, lo, hi);
}

bool Flag(const nlohmann::json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Fields absent from the object keep the values of base, which is how a unit inherits from the
// shared settings.
AdBehaviour ReadBehaviour(const nlohmann::json& j, const AdBehaviour& base) {
    AdBehaviour b = base;
    b.fillRate = Number(j, "fillRate", b.fillRate, 0, 1);
    b.latency = Number(j, "latency", b.latency, 0, 600);
    b.loadFailure = Flag(j, "loadFailure", b.loadFailure);
    b.showFailure = Flag(j, "showFailure", b.showFailure);
    b.rewardedSeconds = Number(j, "rewardedSeconds", b.rewardedSeconds, 0, 600);
    b.closeEarly = Flag(j, "closeEarly", b.closeEarly);
    b.closeEarlyAfter = Number(j, "closeEarlyAfter", b.closeEarlyAfter, 0, 600);
    b.closeButtonDelay = Number(j, "closeButtonDelay", b.closeButtonDelay, 0, 600);
    b.expirySeconds = Number(j, "expirySeconds", b.expirySeconds, 0, 1e9);
    b.autoCloseAfter = Number(j, "autoCloseAfter", b.autoCloseAfter, 0, 600);
    return b;
}

}  // namespace

// Returns a reference into this object, so it must not be kept beyond the settings' lifetime.
const AdBehaviour& AdServiceSettings::For(const std::string& unitId) const {
    auto it = units.find(unitId);
    return it == units.end() ? defaults : it->second;
}

std::optional<AdServiceSettings> ParseAdServiceSettings(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    AdServiceSettings s;
    // Must come before the units are read, because they take these values as their base. With a
    // top-level latency of 2, a unit that sets just fillRate also gets a latency of 2.
    s.defaults = ReadBehaviour(j, s.defaults);
    s.testMode = Flag(j, "testMode", s.testMode);
    s.initializeSeconds = Number(j, "initializeSeconds", s.initializeSeconds, 0, 60);
    s.bannerHeight = Number(j, "bannerHeight", s.bannerHeight, 60, 400);
    // The upper bound of 4e9 fits a 32-bit unsigned, so the conversion cannot overflow; a fraction
    // is cut off.
    s.seed = static_cast<unsigned>(Number(j, "seed", s.seed, 0, 4e9));
    if (auto units = j.find("units"); units != j.end() && units->is_object())
        for (const auto& [id, unit] : units->items())
            if (unit.is_object()) s.units[id] = ReadBehaviour(unit, s.defaults);
    return s;
}

AdServiceSettings LoadAdServiceSettings(const std::string& path) {
    // The second argument is a size limit of 1 MiB (1u << 20 bytes).
    const std::optional<std::string> text = engine::ReadWholeFile(path, 1u << 20);
    if (!text) {
        engine::Debug::LogWarning("Ads: no settings at " + path + "; the service uses its defaults");
        return {};
    }
    if (auto s = ParseAdServiceSettings(*text)) return *s;
    engine::Debug::LogWarning("Ads: " + path + " is not a settings object; the service uses its defaults");
    return {};
}

}  // namespace twofold::services
