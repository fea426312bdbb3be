/*
 * Sets the start colour on each run, then tweens to the target or lands on it at once when the
 * duration is skipped; DoInit looks up the text if none was assigned.
 */
#include "ui/animation/ui_animation_text_color.h"

#include "engine/canvas/ui_tweens.h"

namespace twofold {

namespace Kelvor::UI {

void UIAnimationTMTextColor::DoInit() {
    if (!text) text = GetComponent<engine::Text>();
    if (_useInitValue)
        if (auto* t = text.Get()) t->color = _startValue;
}

void UIAnimationTMTextColor::DoAnimation(bool skipDuration) {
    auto* t = text.Get();
    if (!t) return;
    t->color = _startValue;
    if (skipDuration) {
        t->color = _targetValue;
        return;
    }
    engine::tween::DOColor(t, _targetValue, _duration);  // in scaled time, unlike the others
}

}  // namespace Kelvor::UI

}  // namespace twofold
