#pragma once
// One call that builds a playable board with its queue, effects and a minimal shooting glue under a
// parent, so the app's scene assembly needs only a few lines:
//
//   BoardSceneSettings settings;
//   settings.assetDir = assetDir;                 // for config/cell_colors.json, block_draw.json
//   BoardScene scene = BuildBoardScene(worldRoot, settings);
//   ...on a tap at world position p:  scene.shooter->Shoot(p);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game_core/queue/block_generator.h"
#include "gameplay/board/board.h"

namespace twofold {

class CellQueueController;
class FxManager;
class BoardShooter;

struct BoardSceneSettings {
    float cellSpace = 1.0f;
    float speed = 10.0f;
    engine::Vector3 boardPosition{0, 0.75f, 0};
    engine::Vector3 queuePosition{-0.2f, -4.05f, 0};
    int32_t queueCellCount = 2;
    bool debugMode = false;          // deal 2, 2, 4, 8, ... instead of random values
    BigNumber highestBlock{2.0, 0};  // sets the dealt range
    std::string assetDir;            // empty: the built-in colours and draw rules
    std::vector<std::string> comboMergeSounds{"combo1", "combo2", "combo3", "combo4", "combo5"};
    std::vector<std::string> wowComboSprites;
    bool restoreSavedBoard = true;  // start from "saveBoard" when one is stored
    // Adds the minimal shooting glue and starts a board at once. The full game leaves both to its
    // gameplay controller, which builds the board when a game is set up.
    bool standalone = true;
};

struct BoardScene {
    engine::GameObject* root = nullptr;
    Board* board = nullptr;
    CellQueueController* queue = nullptr;
    FxManager* fx = nullptr;
    BoardShooter* shooter = nullptr;
    std::shared_ptr<BlockGenerator> generator;
};

BoardScene BuildBoardScene(engine::Transform* parent, const BoardSceneSettings& settings);

}  // namespace twofold
