#include "ui/animation/ui_animation_text_color.h"

#include "engine/tween/tween.h"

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
    engine::Ref<engine::Text> ref(t);
    engine::tween::To<engine::Color>([ref] { return ref ? ref->color : engine::Color(); },
                                     [ref](engine::Color c) {
                                         if (auto* x = ref.Get()) x->color = c;
                                     },
                                     _targetValue, _duration)
        .SetTarget(t);
}

}  // namespace Kelvor::UI

}  // namespace twofold
