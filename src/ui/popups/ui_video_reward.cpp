/*
 * Fills in the offer and handles its button. A click runs OnAccept first, which may start the
 * screen's hide, and then Hide chooses between destroying at once and waiting for that hide.
 */
#include "ui/popups/ui_video_reward.h"

#include "engine/core/game_object.h"
#include "locale/number_style.h"
#include "ui/core/ui_object.h"

namespace twofold {

namespace Kelvor::UI {

void UIVideoReward::Awake() {
    if (auto* b = button.Get()) b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIVideoReward::OnClick));
}

void UIVideoReward::UpdateReward(int reward, const std::string& icon, const locale::Message& description) {
    // An empty icon name leaves the picture as it was.
    if (!icon.empty())
        if (auto* img = rewardImage.Get()) {
            img->shape = engine::ImageShape::Sprite;
            img->sprite = icon;
        }
    if (auto* d = descriptionText.Get()) d->SetMessage(description);
    if (auto* r = rewardText.Get()) r->SetMessage(locale::Number(locale::GroupedInteger(reward)));
}

void UIVideoReward::OnClick() {
    if (OnAccept) {
        // Runs a copy, so the action stays alive even if OnAccept is replaced or cleared during
        // the call.
        Action accept = OnAccept;
        accept();
    }
    Hide();
}

void UIVideoReward::Hide() {
    UIObject* screen = GetComponent<UIObject>();
    if (screen && screen->State() == UIState::Hide) {
        engine::Ref<engine::GameObject> go(gameObject());
        screen->OnHideCompleted.Add([go] {
            if (go) engine::Destroy(go.Get());
        });
        return;
    }
    engine::Destroy(gameObject());
}

}  // namespace Kelvor::UI

}  // namespace twofold
