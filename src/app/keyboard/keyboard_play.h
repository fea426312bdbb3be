#pragma once
// The whole game from the keyboard. In play a column cursor sits on the slot where the head block
// would land: Left/Right or 1-5 pick the column, Space or Enter shoots, S and W start Smash and
// Swap, Escape pauses. During a smash or swap pick the arrows move a slot cursor and Enter picks.
// Elsewhere (menus, popups) Tab and the arrows move the focus over the buttons a tap could reach,
// the focused one drawn larger, and Enter presses it; a new screen focuses its main action.
// A game controller plays through the same actions (engine/input/input_actions.h): the d-pad or
// stick for the arrows, A for Enter, B for back, X and Y for the boosters, Start to pause.
#include <optional>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "game_core/board/vector2_int.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/guide/first_game_guide.h"

namespace twofold::app {

class KeyboardPlay : public engine::Component {
  public:
    engine::Ref<GameplayController> controller;
    engine::Ref<engine::GameObject> cursor;  // the marker drawn over the column or picked slot
    // The first game after installing tells the keys, and the controller's buttons once one is
    // connected (each once, kept in prefs).
    bool showKeyTip = false;
    // The guided first game names the keys itself: no tip while it shows, none after it.
    engine::Ref<FirstGameGuide> guide;

    void Update() override;
    void OnDestroy() override;

    int column() const { return column_; }
    Vector2Int pickSlot() const { return pick_; }
    engine::Button* focused() const { return focused_.Get(); }

  private:
    void Play(GameplayController& c);
    void PickSlot(GameplayController& c);
    // Focus and keys over the buttons a tap can press (PressableButtons).
    void Menus(const std::vector<engine::Button*>& buttons);
    void ShowTip();
    void ShowCursor(Vector2Int slot);
    void HideCursor();
    void Focus(engine::Button* button);
    // Whether the HUD's pause button can be tapped, when that is known without the tap test.
    std::optional<bool> PauseTappableWithoutTapTest();

    // A press of the mouse (or a touch) since the last frame: the pointer plays, the cursor goes.
    bool PointerPressed();

    int column_ = 2;
    Vector2Int pick_{2, 0};
    bool keyboardUsed_ = false;  // the cursor shows from a key press until the pointer is used
    bool pointerWasDown_ = false;
    bool guideShown_ = false;
    engine::Ref<engine::Button> focused_;
    engine::Ref<engine::Button> pauseButton_;  // the HUD's, once found
    std::vector<engine::Button*> lastFocusable_;
};

// The slot a block shot into `column` comes to rest on: the lowest empty one, the top one when full.
Vector2Int LandingSlot(const Board& board, int column);

}  // namespace twofold::app
