#pragma once
// The milestone popups of a game: the game decides (a new highest block, a new target, a rise of
// the dealt range and its coins, the clearing below the range once its popup is confirmed); this
// shows the target popup and the new-range popup it asks for, with their sounds and ads, and hands
// each confirmation back to the game.
#include <functional>

namespace twofold {

class GameplayController;

class MilestoneFlow {
  public:
    explicit MilestoneFlow(GameplayController& game) : game_(game) {}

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
