#include "ui/popups/ui_combo_toast.h"

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UIComboToast::Awake() {
    if (!rectTransform) rectTransform = transform();
}

void UIComboToast::Show(int count, float duration) {
    if (auto* img = image.Get()) img->gameObject()->SetActive(false);
    if (auto* t = text.Get()) {
        t->gameObject()->SetActive(true);
        t->text = "COMBO x" + std::to_string(count);
    }
    Rise(duration);
}

void UIComboToast::Show(const std::string& sprite, float duration) {
    if (auto* t = text.Get()) t->gameObject()->SetActive(false);
    if (auto* img = image.Get()) {
        img->gameObject()->SetActive(true);
        img->shape = engine::ImageShape::Sprite;
        img->sprite = sprite;
    }
    Rise(duration);
}

void UIComboToast::Rise(float duration) {
    engine::Transform* rt = rectTransform.Get();
    if (!rt) return;
    engine::Ref<engine::GameObject> go(gameObject());
    const engine::Vector2 to = rt->anchoredPosition() + engine::Vector2(0, 100);
    engine::tween::DOAnchorPos(rt, to, duration).OnComplete([go] {
        if (go) engine::Destroy(go.Get());
    });
    // The look: a quick pop in, and a fade over the last part of the rise.
    rt->SetLocalScale(engine::Vector3(0.6f, 0.6f, 1));
    engine::tween::DOScale(rt, 1.0f, duration * 0.25f).SetEase(engine::Ease::OutBack);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::Ref<engine::CanvasGroup> ref(group);
        group->alpha = 1;
        engine::tween::DOValue(1, 0, duration * 0.4f,
                               [ref](float a) {
                                   if (auto* g = ref.Get()) g->alpha = a;
                               })
            .SetDelay(duration * 0.6f)
            .SetTarget(group);
    }
}

}  // namespace Kelvor::UI

}  // namespace twofold
