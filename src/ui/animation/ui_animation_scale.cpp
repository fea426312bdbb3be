#include "ui/animation/ui_animation_scale.h"

#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UIAnimationScale::DoInit() {
    if (!mRectTransform) mRectTransform = transform();
    if (_useInitValue)
        if (auto* t = mRectTransform.Get()) t->SetLocalScale(_startValue);
}

void UIAnimationScale::DoAnimation(bool skipDuration) {
    auto* t = mRectTransform.Get();
    if (!t) return;
    t->SetLocalScale(_startValue);
    if (skipDuration) {
        t->SetLocalScale(_targetValue);
        return;
    }
    engine::tween::DOScale(t, _targetValue, _duration).SetEase(ease).SetUpdate(true);
}

}  // namespace Kelvor::UI

}  // namespace twofold
