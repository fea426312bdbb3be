#pragma once
// Our ad network adapter over the local ad service (the house ads). It keeps at most one loaded ad
// per format, logs every event of the service, and hands each one to the manager's slot on the
// main thread (the service raises them on its own thread).
#include <chrono>
#include <functional>
#include <string>

#include "sdk/ads/ads_provider_network.h"
#include "services/ads/local_ad_service.h"

namespace twofold {

class HouseAdNetwork : public AdsProviderNetwork {
  public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    std::string keyword = "puzzle";  // the request keyword of interstitials and rewarded ads (a setting)
    WallClock now = [] { return std::chrono::system_clock::now(); };  // app-open expiry; tests move it

    services::AdId bannerView = 0, interstitial = 0, rewardedAd = 0, appOpenAd = 0;
    bool rewardShowOnLoad = false;
    bool isShowingAd = false;
    std::chrono::system_clock::time_point _expireTime{};

    bool IsOpenAdAvailable() const override;
    engine::Coroutine<bool> Init(bool test) override;
    void RequestBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void RequestInterstitial() override;
    void ShowInterstitial() override;
    void RequestReward() override;
    void ShowReward() override;
    void LoadAndShowReward(std::function<void()> OnSuccess,
                           std::function<void(std::string)> OnFailed) override;
    void RequestAppOpenAd() override;
    void ShowAppOpenAd() override;

  private:
    services::LocalAdService* Service() const;
    // Runs `work` on the main thread, if this adapter still exists then.
    void OnMain(std::function<void(HouseAdNetwork&)> work);
    bool initializing_ = false;
};

}  // namespace twofold
