#include "meta/badges/ui_waiting_badge.h"

#include "engine/canvas/graphic.h"
#include "meta/daily_quest/daily_quest_manager.h"
#include "meta/daily_reward/daily_reward.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

void UIWaitingBadge::Update() {
    bool waiting = false;
    if (source == Source::DailyReward) {
        if (const DailyReward* d = DailyReward::Instance()) waiting = d->IsRewardReady();
    } else if (const DailyQuestManager* m = DailyQuestManager::Instance()) {
        waiting = m->hasClampable();
    }
    if (engine::GameObject* b = badge.Get())
        if (b->activeSelf() != waiting) b->SetActive(waiting);
}

UIWaitingBadge* UIWaitingBadge::Attach(engine::GameObject* button, float buttonSize, Source source) {
    const float d = buttonSize * 0.28f;
    engine::GameObject* dot = Kelvor::UI::Widgets::MakeRect("badge", button->transform(), {d, d},
                                                            {buttonSize * 0.36f, buttonSize * 0.36f});
    auto* image = dot->AddComponent<engine::Image>();
    image->shape = engine::ImageShape::Circle;
    image->color = Kelvor::UI::Theme::kToastIconBadge[3];
    image->hasShadow = true;
    image->shadowColor = Kelvor::UI::Theme::kPanelShadow;
    image->shadowOffset = {0, -4};
    image->raycastTarget = false;
    Kelvor::UI::Widgets::MakeText(dot->transform(), "mark", "!", d * 0.7f, Kelvor::UI::Theme::kTitle, {d, d});
    dot->SetActive(false);
    auto* b = button->AddComponent<UIWaitingBadge>();
    b->source = source;
    b->badge = dot;
    return b;
}

}  // namespace twofold
