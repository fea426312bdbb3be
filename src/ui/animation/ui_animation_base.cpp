#include "ui/animation/ui_animation_base.h"

#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UIAnimationBase::DoAnimation(bool /*skipDuration*/) {
    engine::Ref<UIAnimationBase> self(this);
    engine::tween::DelayedCall(
        _duration,
        [self] {
            // The action set at the moment the timer fires, not the one set when it started.
            if (auto* s = self.Get(); s && s->_onDone) {
                Action action = s->_onDone;
                action();
            }
        },
        /*ignoreTimeScale=*/true)
        .SetTarget(this);
}

}  // namespace Kelvor::UI

}  // namespace twofold
