#pragma once
// The smallest glue between a tap and the board: a tap over a column shoots the queue's head block
// into it when the column accepts it, one process at a time. It also keeps the highest-block marks
// and starts a fresh board when one fills up. The full game puts its gameplay controller here.
#include <functional>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "game_core/board/column.h"
#include "gameplay/block/cell.h"

namespace twofold {

class Board;
class CellQueueController;

class BoardShooter : public engine::Component {
  public:
    engine::Ref<Board> board;
    engine::Ref<CellQueueController> queue;
    BigNumber highestBlock{2.0, 0};
    float restartDelay = 1.2f;
    // Called when a process leaves the top row full; the default clears and refills the board.
    std::function<void()> onBoardFull;

    // A tap at a scene position; true when a block was shot.
    bool Shoot(engine::Vector3 scenePosition);
    bool CheckShootable(Column column, BigNumber value) const;
    bool inProcess() const { return inProcess_; }
    int processCount() const { return processes_; }

    void Start() override;
    void OnDestroy() override;

  private:
    void HandleProcessDone();
    void HandleCellCreated(CellPtr cell);
    void RestartBoard();
    bool inProcess_ = false;
    int processes_ = 0;
};

}  // namespace twofold
