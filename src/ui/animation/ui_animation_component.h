#pragma once
// What every screen animation component keeps: the settings behind the animation interface.
#include "engine/core/component.h"
#include "ui/animation/ui_animation_interface.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationComponent : public engine::Component, public IUIAnimation {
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
};

}  // namespace Kelvor::UI

}  // namespace twofold
