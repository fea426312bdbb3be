#pragma once
// What a screen asks of an animation: how long it runs, in which screen state, what to call when
// it is over, and the two steps (prepare once, run).
#include "ui/types/ui_types.h"

namespace twofold {

namespace Kelvor::UI {

class IUIAnimation {
  public:
    virtual ~IUIAnimation() = default;
    virtual float duration() const = 0;
    virtual void set_duration(float seconds) = 0;
    virtual const Action& onDone() const = 0;
    virtual void set_onDone(Action action) = 0;
    virtual UIState applyState() const = 0;
    virtual void set_applyState(UIState state) = 0;
    virtual void DoAnimation(bool skipDuration) = 0;
    virtual void DoInit() = 0;
};

}  // namespace Kelvor::UI

}  // namespace twofold
