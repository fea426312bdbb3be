/*
 * Moves from the current anchored position to the target; the start value is not applied when a
 * run begins.
 */
#include "ui/animation/ui_animation_position.h"

#include "engine/log/log.h"
#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UIAnimationPosition::DoAnimation(bool skipDuration) {
    engine::Debug::Log("DoAnimation Position");
    auto* t = mRectTransform.Get();
    if (!t) return;
    if (skipDuration) {
        Apply(*t, _targetValue);
        return;
    }
    tween = engine::tween::DOAnchorPos(t, _targetValue, _duration).SetEase(ease).SetUpdate(true);
}

void UIAnimationPosition::OnDisable() {
    // Kills by transform, the target the tween was started on, and does not use the `tween`
    // handle.
    if (auto* t = mRectTransform.Get()) engine::tween::Kill(t, /*complete=*/false);
}

}  // namespace Kelvor::UI

}  // namespace twofold
