#pragma once
// The milestone popups of a game: the game decides (a new highest block, a new target, a rise of
// the dealt range and its coins, the clearing below the range once its popup is confirmed); this
// asks the screens for the target popup and the new-range popup (OnPopup: the screens show them),
// plays their sound and ads, and hands each confirmation back to the game.
#include <functional>

#include "base/numbers/big_number.h"
#include "engine/delegate/delegate.h"

namespace twofold {

class GameplayController;

// A milestone popup the screens are asked to show; its confirm button runs `onConfirm`.
struct MilestonePopup {
    enum class Kind { Target, Range };
    Kind kind = Kind::Target;
    BigNumber removed, added;  // the new range's: the block no longer dealt, the new largest one
    std::function<void()> onConfirm;
};

class MilestoneFlow {
  public:
    explicit MilestoneFlow(GameplayController& game) : game_(game) {}

    // The screens' listener shows the popup asked for.
    static inline engine::ListenerList<MilestonePopup> OnPopup;

    // The popups the game has asked for; their confirm buttons confirm the milestone.
    void ShowTargetPopup();
    void ShowRangePopup();

    // What the T key does under --dev: milestone popups from invented merge results.
    void DeveloperHighBlock();

    // The target popup with its confirm action.
    static void ShowTarget(std::function<void()> onConfirm);

  private:
    GameplayController& game_;
};

}  // namespace twofold
