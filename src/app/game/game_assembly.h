#pragma once
// The game's scene: services, the playfield camera and background, the board with its queue, the
// gameplay controller, the screens, and the launcher that starts it all on the first frame.
#include <cstdint>
#include <string>

#include "engine/core/scene.h"

namespace twofold {
class Board;
class CellQueueController;
class GameplayController;
namespace Kelvor::UI {
class UIManager;
}
}  // namespace twofold

namespace twofold::app {

struct GameAssemblySettings {
    uint64_t seed = 1;
    std::string assetDir;  // the build's asset folder (config/, sounds/)
    bool developerKeys = false;
    bool keyTip = false;       // the first game ever tells the keys
    bool guide = false;        // the guided first game, for a profile that has not had it
    int loadingHoldMs = 1000;  // how long the loading screen holds after the data step
    std::string adsConfig;     // the ads settings file; empty: <assetDir>/config/ads.json
    std::string remoteConfig;  // where the remote settings come from (file or http://); empty: none
};

struct GameAssembly {
    Board* board = nullptr;
    CellQueueController* queue = nullptr;
    GameplayController* controller = nullptr;
    Kelvor::UI::UIManager* screens = nullptr;
};

GameAssembly BuildTwofold(engine::Scene& scene, const GameAssemblySettings& settings);

}  // namespace twofold::app
