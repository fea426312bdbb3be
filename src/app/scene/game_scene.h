#pragma once
// The game's scene assembly: which objects exist and their settings.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace twofold::app {

struct SceneSettings {
    uint64_t seed = 1;                 // --seed, or a fresh one per run
    bool developerKeys = false;        // --dev
    std::string assetDir;              // the build's asset folder
    std::string adsConfig;             // --ads-config; empty: <assetDir>/config/ads.json
    std::string remoteConfig;          // --remote-config: a file or an http:// address; empty: none
    bool keyTip = false;               // a windowed start: tell a new player the keys once
    bool guide = false;                // the guided first game (--tutorial, --no-tutorial)
    bool systemReducedMotion = false;  // the system asks for less motion (until the player chooses)
    std::string language;              // --language; empty: the player's or the system's choice
    // The languages the system asks for, best first (the environment's locale, the browser's).
    std::vector<std::string> systemLanguages;
    std::string catalogueDir;  // the catalogues; empty: <assetDir>/locale
};

// Builds the scene's objects into the active scene.
void BuildGameScene(engine::Scene& scene, const SceneSettings& settings);

// Scene services every assembly has (sound, vibration).
void BuildServices(engine::Scene& scene);

}  // namespace twofold::app
