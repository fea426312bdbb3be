/*
 * Builds the ads settings by laying a JSON file over built-in defaults. Each field is taken only
 * if it is present with the right type, so a bad value costs that field alone and parsing still
 * gives usable settings. The adapter list is the exception: it replaces the default list as a
 * whole.
 */
#include "sdk/ads/ads_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/io/atomic_file.h"

namespace twofold {

namespace {

AdsSettings Defaults() {
    AdsSettings s;
    AdNetworkSettings house;
    house.placements = {{Placement::Type::BANNER, "house-banner"},
                        {Placement::Type::INTERSTITAL, "house-interstitial"},
                        {Placement::Type::REWARD, "house-rewarded"},
                        {Placement::Type::APPOPEN, "house-app-open"}};
    s.networks.push_back(house);
    return s;
}

// Accepts numbers from 0 up to but not including 86400: 12.5 gives 12.5, while -1, 86400 or the
// string "10" give the fallback.
float Seconds(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    return std::isfinite(v) && v >= 0 && v < 86400 ? static_cast<float>(v) : fallback;
}

}  // namespace

AdsSettings ParseAdsSettings(const std::string& text) {
    AdsSettings s = Defaults();
    // The false turns parse exceptions off; malformed text comes back as a discarded value, tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return s;
    if (auto t = j.find("testMode"); t != j.end() && t->is_boolean()) s.testMode = t->get<bool>();
    if (auto m = j.find("manager"); m != j.end() && m->is_object()) {
        s.adsDelayTime = Seconds(*m, "adsDelayTime", s.adsDelayTime);
        s.adsDelayRequestTime = Seconds(*m, "adsDelayRequestTime", s.adsDelayRequestTime);
        if (auto b = m->find("bannerShowOnStart"); b != m->end() && b->is_boolean())
            s.bannerShowOnStart = b->get<bool>();
        if (auto p = m->find("policyUrl"); p != m->end() && p->is_string())
            s.policyUrl = p->get<std::string>();
    }
    auto nets = j.find("networks");
    if (nets == j.end() || !nets->is_array() || nets->empty()) return s;
    // Collected apart from the defaults, so an array holding no objects, such as [1, 2], leaves
    // the default adapter in place.
    std::vector<AdNetworkSettings> list;
    for (const auto& n : *nets) {
        if (!n.is_object()) continue;
        AdNetworkSettings a;
        if (auto v = n.find("name"); v != n.end() && v->is_string()) a.name = v->get<std::string>();
        if (auto v = n.find("keyword"); v != n.end() && v->is_string()) a.keyword = v->get<std::string>();
        if (auto units = n.find("units"); units != n.end() && units->is_object())
            for (const auto& [type, id] : units->items())
                if (auto t = PlacementTypeFromName(type); t && id.is_string())
                    a.placements.push_back({*t, id.get<std::string>()});
        list.push_back(std::move(a));
    }
    if (!list.empty()) s.networks = std::move(list);
    return s;
}

AdsSettings LoadAdsSettings(const std::string& path) {
    const std::optional<std::string> text = engine::ReadWholeFile(path, 1u << 20);
    return text ? ParseAdsSettings(*text) : Defaults();
}

}  // namespace twofold
