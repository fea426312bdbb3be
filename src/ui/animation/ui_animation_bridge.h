#pragma once
// Turns a value into a scene-wired event when it equals a set condition (for example a toggle's
// value change starting an animation).
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"

namespace twofold {

namespace Kelvor::UI {

template <class T>
class UIAnimationBridge : public engine::Component {
  public:
    engine::ListenerList<> _event;
    T condition{};
    virtual void DoAction(T /*value*/) {}
};

class UIAnimationBridgeTrueFalse : public UIAnimationBridge<bool> {
  public:
    void DoAction(bool value) override {
        if (value == condition) _event.Invoke();
    }
};

}  // namespace Kelvor::UI

}  // namespace twofold
