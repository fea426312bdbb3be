#pragma once
// The milestones of a game: a merge result above the highest block raises it, may make a new
// target and raise the range of dealt blocks (5 coins); once the board settles the target popup
// and then the new-range popup are shown, and confirming the range clears the blocks below it.
#include <functional>

#include "base/numbers/big_number.h"
#include "gameplay/board/cell.h"

namespace twofold {

class GameplayController;

class MilestoneFlow {
  public:
    // Works on the controller's statistics, board and queue; hands back to its CheckReady.
    explicit MilestoneFlow(GameplayController& game) : game_(game) {}

    // The range computed from the latest highest block; zero where it did not rise.
    BigNumber minBlockQueue, maxBlockQueue;

    // A merge result: the score, the highest block and the range.
    void OnCellCreated(const CellPtr& cell);
    // Shows the next pending popup (the target first, then the new range); false when none is
    // pending and play can resume.
    bool ShowNextPopup();
    // The new-range popup's confirm action: the draw table follows, blocks below the range go.
    void SetNewMinMaxBlockValue();

    // What the T key does under --dev: milestone popups from invented merge results.
    void DeveloperHighBlock();

    // The target popup with its confirm action.
    static void ShowTarget(std::function<void()> onConfirm);

  private:
    GameplayController& game_;
};

}  // namespace twofold
