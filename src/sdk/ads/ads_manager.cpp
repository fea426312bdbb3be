#include "sdk/ads/ads_manager.h"

#include "base/results/process_result.h"
#include "engine/log/log.h"

namespace twofold {

void AdsManager::ShowInterstitalAd() {
    AdsManager* ads = Instance();
    if (!ads) return;
    ++ads->interstitialRequests;
    engine::Debug::Log("Ads: interstitial requested");
}

void AdsManager::ShowVideo(std::function<void()> onComplete, std::function<void(std::string)> onFailed) {
    (void)onComplete;
    AdsManager* ads = Instance();
    if (ads) ++ads->videoRequests;
    // No ad network serves videos in this build.
    if (onFailed) onFailed(StaticMessage::ERROR_TO_LOAD_VIDEO);
}

}  // namespace twofold
