#pragma once
// The value animations: each moves one value of a widget from a start value to a target value with
// a tween. They never call `onDone` (it is there for the interface only); the screen object does not
// gather them, whoever drives the screen's look calls them (usually from its show and hide events).
#include "ui/animation/ui_animation_component.h"

namespace twofold {

namespace Kelvor::UI {

template <class T>
class UIAnimation : public UIAnimationComponent {
  public:
    bool _useInitValue = false;  // apply the start value at DoInit
    T _startValue{};
    T _targetValue{};

    bool useInitValue() const { return _useInitValue; }
    void set_useInitValue(bool v) { _useInitValue = v; }
    const T& startValue() const { return _startValue; }
    void set_startValue(T v) { _startValue = v; }
    const T& targetValue() const { return _targetValue; }
    void set_targetValue(T v) { _targetValue = v; }

    void DoAnimation(bool /*skipDuration*/) override {}
    void DoInit() override {}
};

}  // namespace Kelvor::UI

}  // namespace twofold
