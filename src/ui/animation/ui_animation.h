#pragma once
// The value animations: each moves one value of a widget from a start value to a target value with
// a tween. They never call `onDone` (it is there for the interface only); the screen object does not
// gather them, whoever drives the screen's look calls them (usually from its show and hide events).
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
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

// A value animation of a rect transform (the own one when none is set).
template <class T>
class UIAnimationOfTransform : public UIAnimation<T> {
  public:
    engine::Ref<engine::Transform> mRectTransform;  // own when empty
    engine::Ease ease = engine::Ease::Unset;        // the library's default unless set

    void DoInit() override {
        if (!mRectTransform) mRectTransform = this->transform();
        if (this->_useInitValue)
            if (auto* t = mRectTransform.Get()) Apply(*t, this->_startValue);
    }

  protected:
    // Sets the animated value on the transform.
    virtual void Apply(engine::Transform& t, const T& value) = 0;
};

}  // namespace Kelvor::UI

}  // namespace twofold
