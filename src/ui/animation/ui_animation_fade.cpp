/*
 * Fades one alpha value, on a canvas group or an image depending on `type`. DoInit should run
 * first: it fills an empty reference from the component's own object, and DoAnimation does nothing
 * while that reference is empty. No path here calls onDone.
 */
#include "ui/animation/ui_animation_fade.h"

#include "base/extensions/color_channels.h"
#include "engine/canvas/ui_tweens.h"

namespace twofold {

namespace Kelvor::UI {

void UIAnimationFade::DoInit() {
    if (type == FadeObject::CanvasGroup) {
        if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
        if (_useInitValue)
            if (auto* g = canvasGroup.Get()) g->alpha = _startValue;
    } else {
        if (!image) image = GetComponent<engine::Image>();
        if (_useInitValue)
            if (auto* i = image.Get()) Kelvor::Extensions::SetAlpha(*i, _startValue);
    }
}

void UIAnimationFade::DoAnimation(bool skipDuration) {
    const float target = _targetValue;
    if (type == FadeObject::CanvasGroup) {
        auto* g = canvasGroup.Get();
        if (!g) return;
        // A group restarts from the start value on each run, so a 0 to 1 fade begun at alpha 0.4
        // first drops to 0.
        g->alpha = _startValue;
        if (skipDuration) {
            g->alpha = target;
            return;
        }
        engine::Ref<engine::CanvasGroup> ref(g);
        // The callback goes through the Ref because the group may be gone when the tween ends.
        engine::tween::DOFade(g, target, _duration).SetUpdate(true).OnComplete([ref, target] {
            if (auto* c = ref.Get()) c->alpha = target;
        });
        return;
    }
    auto* img = image.Get();
    if (!img) return;
    // An image fade continues from the alpha it has now.
    if (skipDuration) {
        Kelvor::Extensions::SetAlpha(*img, target);
        return;
    }
    engine::Ref<engine::Image> ref(img);
    engine::tween::DOFade(img, target, _duration).SetUpdate(true).OnComplete([ref, target] {
        if (auto* i = ref.Get()) Kelvor::Extensions::SetAlpha(*i, target);
    });
}

}  // namespace Kelvor::UI

}  // namespace twofold
