/*
 * Turns taps into shots and holds further taps back until the board reports ProcessDone.
 * inProcess_ is the lock: Shoot sets it, and a finished process or a restart releases it. A
 * settled board is saved unless it is full.
 */
#include "gameplay/board/board_shooter.h"

#include "audio/sound_manager.h"
#include "engine/tween/tween.h"
#include "gameplay/board/board.h"
#include "gameplay/queue/cell_queue_controller.h"

namespace twofold {

void BoardShooter::Start() {
    if (Board* b = board.Get()) {
        b->ProcessDone.Add(engine::Delegate<void()>::Bind(this, &BoardShooter::HandleProcessDone));
        b->OnCellCreated.Add(engine::Delegate<void(CellPtr)>::Bind(this, &BoardShooter::HandleCellCreated));
        b->UpdateHiblock(highestBlock);
    }
}

void BoardShooter::OnDestroy() {
    if (Board* b = board.Get()) {
        // Binds the same object and method as Start did, so that Remove can match the listener.
        b->ProcessDone.Remove(engine::Delegate<void()>::Bind(this, &BoardShooter::HandleProcessDone));
        b->OnCellCreated.Remove(
            engine::Delegate<void(CellPtr)>::Bind(this, &BoardShooter::HandleCellCreated));
    }
}

bool BoardShooter::CheckShootable(Column column, BigNumber value) const {
    const Board* b = board.Get();
    return b && b->CheckTopMatchValue(column, value);
}

bool BoardShooter::Shoot(engine::Vector3 scenePosition) {
    Board* b = board.Get();
    CellQueueController* q = queue.Get();
    if (!b || !q || inProcess_) return false;
    const std::optional<Column> column = b->ColumnAt(scenePosition);
    // Every check comes before GetCell takes the head block, so a tap refused here leaves the
    // queue as it was.
    if (!column || !CheckShootable(*column, q->GetTopCellValue()) || !q->isReady) return false;
    CellPtr block = q->GetCell(nullptr);
    if (!block) return false;
    // Set before MoveCell: a ProcessDone raised during that call would otherwise have its release
    // overwritten.
    inProcess_ = true;
    b->MoveCell(block, *column);
    SoundManager::Play("Shoot");
    return true;
}

void BoardShooter::HandleCellCreated(CellPtr cell) {
    // Only a strictly larger block counts: with a mark of 2, the first 4 raises it and a second 4
    // changes nothing.
    if (cell && cell->value() > highestBlock) {
        highestBlock = cell->value();
        if (Board* b = board.Get()) b->UpdateHiblock(highestBlock);
    }
}

void BoardShooter::HandleProcessDone() {
    ++processes_;
    Board* b = board.Get();
    // A full board returns with inProcess_ still set, so taps stay refused during the restart
    // delay.
    if (b && b->IsFullBoard()) {
        if (onBoardFull) {
            onBoardFull();
            return;
        }
        engine::Ref<BoardShooter> self(this);
        engine::tween::DelayedCall(restartDelay, [self] {
            if (auto* s = self.Get()) s->RestartBoard();
        }).SetTarget(this);
        return;
    }
    inProcess_ = false;
    if (b) {
        b->UpdateHiblock(highestBlock);
        b->SaveLevel();  // back to play: the unfinished board is kept
    }
}

void BoardShooter::RestartBoard() {
    Board* b = board.Get();
    if (!b) return;
    b->ClearBoard();
    // Forgets the old save before CreateBoard, so the new board does not start from it.
    b->ClearData();
    b->CreateBoard();
    inProcess_ = false;
}

}  // namespace twofold
