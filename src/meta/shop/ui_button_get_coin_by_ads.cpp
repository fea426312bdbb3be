/*
 * Offers coins for a rewarded video: a press opens the popup, the popup's callback runs
 * WatchVideo, and the way the video ends decides which toast appears, if any. WatchVideoForCoins
 * has already paid the wallet when it reports Paid, so nothing here adds coins. The click and
 * popup callbacks hold a Ref and do nothing once the button is gone.
 */
#include "meta/shop/ui_button_get_coin_by_ads.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "flow/startup/loading.h"
#include "meta/shop/coins_for_video.h"
#include "ui/loading/ui_coin_fx.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UIManager;

void UIButtonGetCoinByAds::Awake() {
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    engine::Ref<UIButtonGetCoinByAds> self(this);
    if (engine::Button* b = button.Get())
        click_ = b->onClick.Add([self] {
            if (UIButtonGetCoinByAds* c = self.Get()) c->OpenOffer();
        });
}

void UIButtonGetCoinByAds::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.Remove(click_);
}

void UIButtonGetCoinByAds::OpenOffer() {
    engine::Ref<UIButtonGetCoinByAds> self(this);
    UIManager::ShowVideoRewardPopup(
        [self] {
            if (UIButtonGetCoinByAds* c = self.Get()) c->WatchVideo();
        },
        reward, "");
}

void UIButtonGetCoinByAds::WatchVideo() {
    // Shown before the call below, which may report NoVideo at once; the other way round,
    // HandleComplete would run first and the overlay would be shown after it.
    Loading::HandleShow();
    const int amount = reward;
    // The overlay belongs to the video, not to this button: it goes however the video ends.
    WatchVideoForCoins(amount, "coins for a video", [amount](VideoEnd how) {
        Loading::HandleComplete();
        // ClosedEarly and NoVideo only take the overlay away, with no toast.
        if (how == VideoEnd::Paid) {
            Kelvor::UI::UICoinFx::Emit(10);
            engine::Debug::Log("get coin success");
            UIManager::ShowToast(locale::MsgN("+{count} coin!", "+{count} coins!", amount),
                                 ToastType::Success, 3);
        } else if (how == VideoEnd::Failed) {
            UIManager::ShowToast(locale::Msg("The reward could not be given. Please try again."),
                                 ToastType::Error, 3);
        }
    });
}

}  // namespace twofold
