#include "ui/animation/ui_animation_scale.h"

#include "engine/tween/reduced_motion.h"
#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UIAnimationScale::DoAnimation(bool skipDuration) {
    auto* t = mRectTransform.Get();
    if (!t) return;
    if (engine::tween::ReducedMotion()) {
        // Neither grown nor shrunk: a screen shows at its own size while it fades in and out.
        if (_applyState != UIState::Hide) Apply(*t, _targetValue);
        return;
    }
    Apply(*t, _startValue);
    if (skipDuration) {
        Apply(*t, _targetValue);
        return;
    }
    engine::tween::DOScale(t, _targetValue, _duration).SetEase(ease).SetUpdate(true);
}

}  // namespace Kelvor::UI

}  // namespace twofold
