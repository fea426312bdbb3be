#include "meta/shop/coins_for_video.h"

#include <memory>
#include <utility>

#include "events/game_event_manager.h"
#include "game_core/wallet.h"
#include "sdk/ads/ads_manager.h"

namespace twofold {

namespace {

// One video's watch: ends once, whichever of the ads manager's answers comes first.
struct VideoWatch {
    std::function<void(VideoEnd)> ended;
    engine::ListenerList<PlacementState>::Callback stateListener;
    bool over = false, sawShowing = false;

    void End(VideoEnd how) {
        if (over) return;
        over = true;
        if (AdsManager* ads = AdsManager::Instance()) ads->OnRewardStateChanged.Remove(stateListener);
        stateListener = {};  // it holds this watch
        if (ended) std::exchange(ended, nullptr)(how);
    }
};

}  // namespace

void WatchVideoForCoins(int32_t coins, std::string reason, std::function<void(VideoEnd)> ended) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        if (ended) ended(VideoEnd::NoVideo);
        return;
    }
    auto watch = std::make_shared<VideoWatch>();
    watch->ended = std::move(ended);
    watch->stateListener = ads->OnRewardStateChanged.Add([watch](PlacementState state) {
        if (state == PlacementState::Showing) watch->sawShowing = true;
        // The reward, when earned, has called back before the placement is free again.
        if (state == PlacementState::NotReady)
            watch->End(watch->sawShowing ? VideoEnd::ClosedEarly : VideoEnd::NoVideo);
    });
    AdsManager::ShowVideo(
        [watch, coins, reason = std::move(reason)](std::string, double) {
            if (watch->over) return;
            const bool paid = Wallet::Player().Earn(coins, reason).ok();
            GameEventManager::Raise(GameEventID::Hash("WatchVideoAds"), 1, true);  // watched, paid or not
            watch->End(paid ? VideoEnd::Paid : VideoEnd::Failed);
        },
        [watch](std::string) { watch->End(VideoEnd::Failed); });
}

}  // namespace twofold
