#include "meta/shop/ui_button_get_coin_by_ads.h"

#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "events/game_event_manager.h"
#include "flow/startup/loading.h"
#include "sdk/ads/ads_manager.h"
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
    Loading::HandleShow();
    waiting_ = true;
    sawShowing_ = false;
    engine::Ref<UIButtonGetCoinByAds> self(this);
    const int amount = reward;
    AdsManager::ShowVideo(
        [self, amount](std::string, double) {
            Kelvor::UI::UICoinFx::Emit(10);
            DataManager::AddCoinAndSave(amount);
            engine::Debug::Log("get coin success");
            UIManager::ShowToast("+" + std::to_string(amount) + " coins!", ToastType::Success, 3);
            if (UIButtonGetCoinByAds* c = self.Get()) c->waiting_ = false;
            Loading::HandleComplete();
            GameEventManager::Raise(GameEventID::Hash("WatchVideoAds"), 1, true);
        },
        [self](std::string) {
            UIManager::ShowToast("The reward could not be given. Please try again.", ToastType::Error, 3);
            if (UIButtonGetCoinByAds* c = self.Get()) c->waiting_ = false;
            Loading::HandleComplete();
        });
}

void UIButtonGetCoinByAds::Update() {
    if (!waiting_) return;
    // A video closed before its reward calls back neither way: the overlay goes once the rewarded
    // placement is free again (or never got going, when no adapter serves it).
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        EndWaiting();
        return;
    }
    if (ads->rewardState == PlacementState::Showing) sawShowing_ = true;
    if (ads->rewardState == PlacementState::NotReady && (sawShowing_ || !ads->reward)) EndWaiting();
}

void UIButtonGetCoinByAds::EndWaiting() {
    waiting_ = false;
    Loading::HandleComplete();
}

}  // namespace twofold
