#pragma once
// The ads manager's and adapters' settings, read from the "manager" and "networks" parts of the ads
// settings file (the service's own behaviour is read by the service from the same file).
#include <string>
#include <vector>

#include "sdk/ads/placement.h"

namespace twofold {

struct AdNetworkSettings {
    std::string name = "Admob";
    std::string keyword = "puzzle";
    std::vector<Placement> placements;  // its ad units ("units")
};

struct AdsSettings {
    float adsDelayTime = 10;
    float adsDelayRequestTime = 5;
    bool bannerShowOnStart = true;
    bool testMode = false;
    std::string policyUrl = "https://twofold.example/privacy";
    std::vector<AdNetworkSettings> networks;
};

// A missing or unreadable file gives one adapter serving every placement.
AdsSettings LoadAdsSettings(const std::string& path);
AdsSettings ParseAdsSettings(const std::string& text);

}  // namespace twofold
