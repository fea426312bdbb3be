#pragma once
// The value animations: each moves one value of a widget from a start value to a target value with
// a tween. They never call `onDone`; the screen object does not gather them, whoever drives the
// screen's look calls them (usually from the screen's show and hide events).
#include "engine/core/component.h"
#include "ui/animation/ui_animation_interface.h"

namespace twofold {

namespace Kelvor::UI {

template <class T>
class UIAnimation : public engine::Component, public IUIAnimation {
  public:
    bool _useInitValue = false;  // apply the start value at DoInit
    T _startValue{};
    T _targetValue{};
    float _duration = 0;
    Action _onDone;  // kept for the interface; value animations never call it
    UIState _applyState = UIState::Show;

    bool useInitValue() const { return _useInitValue; }
    void set_useInitValue(bool v) { _useInitValue = v; }
    const T& startValue() const { return _startValue; }
    void set_startValue(T v) { _startValue = v; }
    const T& targetValue() const { return _targetValue; }
    void set_targetValue(T v) { _targetValue = v; }

    float duration() const override { return _duration; }
    void set_duration(float seconds) override { _duration = seconds; }
    const Action& onDone() const override { return _onDone; }
    void set_onDone(Action action) override { _onDone = std::move(action); }
    UIState applyState() const override { return _applyState; }
    void set_applyState(UIState state) override { _applyState = state; }

    void DoAnimation(bool /*skipDuration*/) override {}
    void DoInit() override {}
};

}  // namespace Kelvor::UI

}  // namespace twofold
