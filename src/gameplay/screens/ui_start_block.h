#pragma once
// The start-block picker (screen StartBlock): a row of choices, a selection frame on the chosen one
// and a play button that starts the game from the chosen highest block.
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
    void OnDisable() override;
    void Play();
    void OnBlockHighChanged(BigNumber value);

  private:
    // The frame sits on `target` (it is a sibling of the choices, drawn behind them).
    void PlaceFrame(const UIButtonBlock* target, bool animate);
    engine::Delegate<void(BigNumber)> listener_;
    bool listening_ = false;
};

}  // namespace twofold
