#pragma once
// How the local ad service behaves, read from a JSON file (assets/config/ads.json, or the file
// given with --ads-config). Every failure path of a real ad network can be switched on here.
// Per ad unit overrides sit under "units": {"<unit id>": {...same keys...}}.
#include <map>
#include <optional>
#include <string>

namespace twofold::services {

struct AdBehaviour {
    double fillRate = 1;          // chance that a load finds an ad (0..1)
    double latency = 0.6;         // seconds from a load request to its answer
    bool loadFailure = false;     // every load fails ("No fill" is the fill-rate failure)
    bool showFailure = false;     // every show fails to open
    double rewardedSeconds = 5;   // length of a rewarded video; the reward is earned at its end
    bool closeEarly = false;      // the user closes full-screen ads after closeEarlyAfter seconds
    double closeEarlyAfter = 1;   // seconds
    double closeButtonDelay = 2;  // seconds before an interstitial offers its close button
    double expirySeconds = 3600;  // a loaded ad that is older cannot be shown
    double autoCloseAfter = 0;    // >0: the user closes a full-screen ad after this long (demos)
};

struct AdServiceSettings {
    AdBehaviour defaults;
    std::map<std::string, AdBehaviour> units;
    bool testMode = false;           // ads carry a "Test ad" label
    double initializeSeconds = 0.1;  // time the service takes to initialise
    double bannerHeight = 150;       // canvas units at the bottom of the screen
    unsigned seed = 7;               // fill-rate draws

    const AdBehaviour& For(const std::string& unitId) const;
};

// Reads the settings; a missing or unreadable file gives the defaults and a log line.
AdServiceSettings LoadAdServiceSettings(const std::string& path);
// The same from text, for tests; nullopt when the text is not a settings object.
std::optional<AdServiceSettings> ParseAdServiceSettings(const std::string& text);

}  // namespace twofold::services
