#pragma once
// The start-block picker (screen StartBlock): a row of choices, a selection frame on the chosen one
// and a play button that starts the game from it. The frame shows what the game starts with: the
// first choice until another is tapped. Play pays for the choice, then starts the game.
#include <cstddef>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/delegate/delegate.h"
#include "gameplay/screens/ui_button_block.h"

namespace twofold {

class UIStartBlock : public engine::Component {
  public:
    std::vector<engine::Ref<UIButtonBlock>> buttons;  // in screen order
    engine::Ref<engine::Transform> force;             // the selection frame
    engine::Ref<engine::Button> playButton;

    static constexpr float kFrameMoveSeconds = 0.15f;

    void Awake() override;
    void OnEnable() override;
    void Choose(size_t index);
    void Play();
    // The choice the frame is on.
    const UIButtonBlock* chosen() const;

  private:
    // The frame sits on `target` (it is a sibling of the choices, drawn behind them).
    void PlaceFrame(const UIButtonBlock* target, bool animate);
    size_t chosen_ = 0;
    bool confirmed_ = false;  // Play has paid; the screen is hiding
};

}  // namespace twofold
