/*
 * Shows or hides a dot on a button by binding a view model's flag to the badge's own "waiting"
 * property. Attach builds the dot hidden and adds the component; OnEnable then makes the binding,
 * and from there changes arrive through SetWaiting. Whether the dot is active is the only record
 * of the state.
 */
#include "meta/badges/ui_waiting_badge.h"

#include "engine/canvas/graphic.h"
#include "engine/core/scene.h"
#include "meta/daily_quest/daily_quest_manager.h"
#include "meta/daily_reward/daily_reward.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

// One table serves all badges, built on the first call. The name "waiting" must stay the same as
// the `dstName` set in OnEnable.
const Kelvor::MVVM::Binding::PropertyTable& UIWaitingBadge::Properties() const {
    static const Kelvor::MVVM::Binding::PropertyTable table =
        Kelvor::MVVM::Binding::PropertyTable::Of<UIWaitingBadge>().Property(
            "waiting", &UIWaitingBadge::waiting, &UIWaitingBadge::SetWaiting);
    return table;
}

std::string UIWaitingBadge::BindingName() const {
    return gameObject()->name();
}

// Read from the dot itself, so it cannot disagree with what is shown; without a dot it is false.
bool UIWaitingBadge::waiting() const {
    const engine::GameObject* b = badge.Get();
    return b && b->activeSelf();
}

void UIWaitingBadge::SetWaiting(bool value) {
    // An unchanged value does not touch the object, and a badge without a dot ignores the call.
    if (engine::GameObject* b = badge.Get(); b && b->activeSelf() != value) b->SetActive(value);
}

void UIWaitingBadge::OnEnable() {
    // Enabling again adds no second binding. `binding_` stays empty when the source was not there
    // yet, so the next enabling tries once more.
    if (binding_) return;
    // The source is a scene service that may come up after the menu is built.
    Kelvor::MVVM::ViewModel::ComponentViewModel* vm = nullptr;
    const char* property = nullptr;
    if (source == Source::DailyReward) {
        vm = DailyReward::Instance();
        property = "IsRewardReady";
    } else {
        vm = DailyQuestManager::Instance();
        // These names are plain strings that the compiler does not check: renaming the property in
        // its view model means changing it here too.
        property = "hasClampable";
    }
    if (!vm) return;
    engine::Scene::ConstructionScope scope(engine::Scene::RequireActive());
    auto* b = gameObject()->AddComponent<Kelvor::MVVM::Binding::DataBinding>();
    b->componentViewModel = vm;
    b->srcName = property;
    b->targetView = this;
    b->dstName = "waiting";
    binding_ = b;
}

UIWaitingBadge* UIWaitingBadge::Attach(engine::GameObject* button, float buttonSize, Source source) {
    const float d = buttonSize * 0.28f;
    // A button of size 100 gets a dot of 28, moved by 36 in both directions.
    engine::GameObject* dot = Kelvor::UI::Widgets::MakeRect("badge", button->transform(), {d, d},
                                                            {buttonSize * 0.36f, buttonSize * 0.36f});
    auto* image = dot->AddComponent<engine::Image>();
    image->shape = engine::ImageShape::Circle;
    image->color = Kelvor::UI::Theme::kToastIconBadge[3];
    image->hasShadow = true;
    image->shadowColor = Kelvor::UI::Theme::kPanelShadow;
    image->shadowOffset = {0, -4};
    image->raycastTarget = false;
    Kelvor::UI::Widgets::MakeText(dot->transform(), "mark", locale::Untranslated("!"), d * 0.7f,
                                  Kelvor::UI::Theme::kTitle, {d, d})
        ->followsTextSize = false;  // part of the dot
    // Hidden until the source says that something waits.
    dot->SetActive(false);
    auto* b = button->AddComponent<UIWaitingBadge>();
    b->source = source;
    b->badge = dot;
    return b;
}

}  // namespace twofold
