/*
 * Sweeps a slider between 0 and 1 and turns its position into a multiplier. One looping tween,
 * with this component as its target, drives UpdateValue; StartRoll and Clamp stop it through that
 * target, and IsRolling counts the tweens on it.
 */
#include "ui/widgets/ui_multi_reward.h"

#include <charconv>

#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UIMultiReward::Start() {
    StartRoll();
}

void UIMultiReward::StartRoll() {
    // Two sweeps at once would fight over the bar.
    engine::tween::Kill(this);
    if (engine::Slider* s = slider.Get()) s->SetValue(0);
    engine::Ref<UIMultiReward> self(this);
    engine::tween::DOValue(0, 1, duration,
                           [self](float v) {
                               if (UIMultiReward* w = self.Get()) w->UpdateValue(v);
                           })
        .SetEase(ease)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(this);
}

void UIMultiReward::UpdateValue(float v) {
    if (engine::Slider* s = slider.Get()) s->SetValue(v);
    // The last entry not above v wins: with entries at 0, 0.4 and 0.7, a v of 0.5 takes the
    // second. Below the first entry the old value stays.
    for (const RewardRange& r : reward) {
        if (r.percent > v) break;
        currentValue = r.multi;
    }
    if (engine::Text* t = textValue.Get()) t->text = MultiplierText(currentValue);
    OnValueChange.Invoke(currentValue);
}

void UIMultiReward::Clamp() {
    // Stopped before listeners are told, so the sweep cannot move the value on afterwards.
    engine::tween::Kill(this);
    OnClamp.Invoke(currentValue);
}

bool UIMultiReward::IsRolling() const {
    return engine::tween::Manager().CountByTarget(GetId()) > 0;
}

std::string UIMultiReward::MultiplierText(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return "x" + std::string(buf, r.ptr);
}

}  // namespace Kelvor::UI

}  // namespace twofold
