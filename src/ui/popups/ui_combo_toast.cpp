/*
 * Plays a combo toast from its first frame to its own destruction. Show picks the text or the
 * picture and hands over to Rise, which pushes the older toasts through MakeRoom before starting
 * its own climb, pop and fade. The toasts find each other through the list in Rising(), which a
 * toast joins in Rise and leaves in OnDestroy. The climb and the hop to a higher place share one
 * tween id, so one replaces the other, and the end of MoveTo destroys the object.
 */
#include "ui/popups/ui_combo_toast.h"

#include <algorithm>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

// One list for all combo toasts, built on first use. It holds references that can go empty, so
// readers must check each entry.
std::vector<engine::Ref<UIComboToast>>& UIComboToast::Rising() {
    static std::vector<engine::Ref<UIComboToast>> rising;
    return rising;
}

void UIComboToast::Awake() {
    if (!rectTransform) rectTransform = transform();
}

void UIComboToast::OnDestroy() {
    auto& rising = Rising();
    std::erase_if(rising, [this](const engine::Ref<UIComboToast>& r) { return !r || r.Get() == this; });
    engine::tween::KillById(RiseTweenId());
}

// Built from both parts of the object's id, so killing one toast's movement leaves the others
// moving.
std::string UIComboToast::RiseTweenId() const {
    return "combo-rise-" + std::to_string(GetId().index) + "-" + std::to_string(GetId().generation);
}

void UIComboToast::Show(int count, float duration) {
    if (auto* img = image.Get()) img->gameObject()->SetActive(false);
    if (auto* t = text.Get()) {
        t->gameObject()->SetActive(true);
        t->SetMessage(locale::Msg("COMBO x{count}").With("count", count));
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
    // Older toasts still rising make room for this one.
    auto& rising = Rising();
    std::erase_if(rising, [](const engine::Ref<UIComboToast>& r) { return !r; });
    // Walks a copy, so the loop stays valid even if the list changes while toasts make room. This
    // toast joins afterwards and stays at place 0.
    for (const auto& older : std::vector<engine::Ref<UIComboToast>>(rising))
        if (auto* o = older.Get(); o && o != this) o->MakeRoom();
    rising.emplace_back(this);

    riseTarget_ = rt->anchoredPosition() + engine::Vector2(0, 100);
    // Kept as an end time, not a length, so that MakeRoom can work out how much of the rise is
    // left.
    riseEnds_ = engine::Time::time() + duration;
    MoveTo(duration);
    // The look: a quick pop in (under reduced motion a quick fade in), and a fade over the last
    // part of the rise.
    rt->SetLocalScale(engine::Vector3(0.6f, 0.6f, 1));
    engine::tween::DOScale(rt, 1.0f, duration * 0.25f).SetEase(engine::Ease::OutBack).SetDecorative();
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::Ref<engine::CanvasGroup> ref(group);
        group->alpha = 1;
        if (engine::tween::ReducedMotion()) {
            group->alpha = 0;
            engine::tween::DOValue(0, 1, duration * 0.15f, [ref](float a) {
                if (auto* g = ref.Get()) g->alpha = a;
            }).SetTarget(group);
        }
        // The delay and the fade add up to the whole rise: with a duration of 1 second the fade
        // runs from 0.6 to 1.0, and alpha reaches 0 as the toast is destroyed.
        engine::tween::DOValue(1, 0, duration * 0.4f,
                               [ref](float a) {
                                   if (auto* g = ref.Get()) g->alpha = a;
                               })
            .SetDelay(duration * 0.6f)
            .SetTarget(group);
    }
}

void UIComboToast::MoveTo(float seconds) {
    engine::Transform* rt = rectTransform.Get();
    if (!rt) return;
    engine::tween::KillById(RiseTweenId());
    engine::Ref<engine::GameObject> go(gameObject());
    engine::tween::DOAnchorPos(rt, riseTarget_, seconds)
        .SetId(RiseTweenId())
        .SetDecorative()
        .OnComplete([go] {
            if (go) engine::Destroy(go.Get());
        });
}

void UIComboToast::MakeRoom() {
    engine::Transform* rt = rectTransform.Get();
    if (!rt) return;
    ++place_;
    // The floor of 0.05 keeps a toast pushed at the very end from getting a zero or negative tween
    // time.
    const float left = std::max(riseEnds_ - engine::Time::time(), 0.05f);
    if (place_ > kMaxOlder) {
        // Past the last place: fade out quickly where it is instead of climbing into the HUD.
        riseTarget_ = rt->anchoredPosition();
        const float out = std::min(left, 0.15f);
        riseEnds_ = engine::Time::time() + out;
        MoveTo(out);
        if (auto* group = GetComponent<engine::CanvasGroup>()) {
            // The fades started in Rise target this group and would go on writing alpha against
            // the new one, which starts from the current alpha to avoid a jump.
            engine::tween::Kill(group);
            engine::Ref<engine::CanvasGroup> ref(group);
            engine::tween::DOValue(group->alpha, 0, out, [ref](float a) {
                if (auto* g = ref.Get()) g->alpha = a;
            }).SetTarget(group);
        }
        return;
    }
    // A quick hop to the next place, then the rest of the rise from there.
    riseTarget_ = riseTarget_ + engine::Vector2(0, kPlaceStep);
    engine::tween::KillById(RiseTweenId());
    const float hop = std::min(left, kHopSeconds);
    engine::Ref<UIComboToast> self(this);
    engine::tween::DOAnchorPos(rt, rt->anchoredPosition() + engine::Vector2(0, kPlaceStep), hop)
        .SetId(RiseTweenId())
        .SetDecorative()
        .OnComplete([self] {
            if (auto* s = self.Get()) s->MoveTo(std::max(s->riseEnds_ - engine::Time::time(), 0.05f));
        });
    // Place 1 shrinks to 0.85 and place 2 to 0.7.
    engine::tween::DOScale(rt, 1.0f - 0.15f * static_cast<float>(place_), hop).SetDecorative();
}

}  // namespace Kelvor::UI

}  // namespace twofold
