/*
 * Snaps to the start scale on each run, then jumps to the target or eases towards it; without a
 * transform it does nothing.
 */
#include "ui/animation/ui_animation_scale.h"

#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UIAnimationScale::DoAnimation(bool skipDuration) {
    auto* t = mRectTransform.Get();
    if (!t) return;
    Apply(*t, _startValue);
    if (skipDuration) {
        Apply(*t, _targetValue);
        return;
    }
    engine::tween::DOScale(t, _targetValue, _duration).SetEase(ease).SetUpdate(true);
}

}  // namespace Kelvor::UI

}  // namespace twofold
