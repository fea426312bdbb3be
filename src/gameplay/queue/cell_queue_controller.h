#pragma once
// The upcoming blocks shown under the board: the head (full size) is shot next, the next ones sit
// beside it at half size and less. Taking the head slides the rest along and grows a new block.
// In the game the queue shows a Game's queue (its values, its readiness) and follows its events; a
// board on its own (a sample scene, a test) deals from its generator.
#include <deque>
#include <memory>

#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "game_core/game.h"
#include "game_core/queue/block_generator.h"
#include "gameplay/block/cell.h"

namespace twofold {

struct PlayEvent;

class CellQueueController : public engine::Component {
  public:
    std::deque<CellPtr> preShootCells;
    engine::ObjectTemplate blockTemplate;       // the board's block views
    engine::Ref<engine::Transform> boardSpace;  // where block views are made, and a shot block goes
    std::shared_ptr<BlockGenerator> generator;  // the draw table (held by the controller)
    bool isReady = false;
    engine::Ref<engine::GameObject> bg;
    bool debugMode = false;
    int32_t testPow = 0;
    BigNumber cacheTestNumber = BigNumber(2.0, 0);
    int32_t queueCellCount = 2;
    float cellSpace = 1;

    static constexpr float kReadySeconds = Game::kQueueReadySeconds;
    static constexpr float kSlideSeconds = 0.2f;

    void Init(engine::ObjectTemplate blocks, engine::Transform* board, float space,
              std::shared_ptr<BlockGenerator> drawTable);
    // Shows `game`'s queue from now on (null: deals on its own again).
    void Follow(Game* game);
    // The followed game's queue, dealt anew: a view for each value.
    void ShowQueue();
    // The head block the followed game has just shot, handed to the board.
    CellPtr TakeShotBlock();
    // A shot can take the head now.
    bool Ready() const { return game_ ? game_->queueReady() : isReady; }
    void CreateStartQueue(BigNumber forceValue);
    // The head block, its view moved under `parent` (the scene root when null); null while not ready.
    CellPtr GetCell(engine::Transform* parent);
    BigNumber GetTopCellValue() const;
    void Clear();
    // Shown while the board waits for a shot, hidden during a smash or swap pick (the controller
    // says which).
    void SetEnable(bool isEnable);
    BigNumber GetTestNumber();

    // Where a block at queue index i sits and how big it is.
    engine::Vector3 SlotPosition(int index, bool created) const;
    float SlotScale(int index) const;

    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnPlayEvent(const PlayEvent& e);
    Game* game_ = nullptr;
    int gameToken_ = 0;
    CellPtr shot_;  // the head that left, until the board takes it
    BigNumber NextValue();
    CellPtr MakeBlock(BigNumber value);
    // A block of `value` at the queue's end, where a dealt queue puts it; false when no view came.
    bool AppendBlock(BigNumber value);
    void SortQueue();
    void AddNewCell(BigNumber value);
    // Ends the block's slide, swell or renew before it moves elsewhere.
    static void StopTweens(CellComponent& view);
};

}  // namespace twofold
