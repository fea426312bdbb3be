#pragma once
// The timer animation: changes nothing on screen, only tells `onDone` after `duration` seconds of
// unscaled time (so it runs while the game is paused). The screen object times its show and hide
// completion with these.
#include "engine/core/component.h"
#include "ui/animation/ui_animation_interface.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationBase : public engine::Component, public IUIAnimation {
  public:
    float _duration = 0;
    Action _onDone;  // set by code
    UIState _applyState = UIState::Show;

    float duration() const override { return _duration; }
    void set_duration(float seconds) override { _duration = seconds; }
    const Action& onDone() const override { return _onDone; }
    void set_onDone(Action action) override { _onDone = std::move(action); }
    UIState applyState() const override { return _applyState; }
    void set_applyState(UIState state) override { _applyState = state; }

    void DoInit() override {}
    // The delay runs in every case; `skipDuration` is deliberately not looked at.
    void DoAnimation(bool skipDuration) override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
