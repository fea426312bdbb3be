#pragma once
// An ad network adapter: turns the ads manager's requests into calls on one ad service and the
// service's events back into the manager's handlers, installed in the slots below. The manager
// picks per placement an adapter whose ad unit list has an entry for it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/coroutine.h"
#include "sdk/ads/placement.h"

namespace twofold {

class IAdNetwork {
  public:
    virtual ~IAdNetwork() = default;
    virtual void RequestBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void RequestReward() = 0;
    virtual void ShowReward() = 0;
    virtual void LoadAndShowReward(std::function<void()> OnSuccess,
                                   std::function<void(std::string)> OnFailed) = 0;
    virtual void RequestAppOpenAd() = 0;
    virtual void ShowAppOpenAd() = 0;
};

class AdsProviderNetwork : public engine::Component, public IAdNetwork {
  public:
    using Slot = std::function<void()>;

    std::vector<Placement> placements;  // its ad unit list (a setting)
    std::vector<Placement> useID;       // the list served: the ad units, from Init on
    bool isTest = false;
    bool bannerShowOnStart = false;  // a banner that finishes loading is shown, else hidden

    Slot bannerRequest, bannerAdFailedToLoad, bannerImpressionRecorded, bannerPaidEvent, bannerOnClick;
    Slot interstitialRequest, interstitialOnClick, interstitialLoaded, interstitialAdFailedToLoad,
        interstitialImpressionRecorded, interstitialAdClosed, interstitialPaidEvent;
    Slot RewardRequest, rewardImpressionRecorded, RewardOnClick, rewardLoaded, rewardAdFailedToLoad,
        rewardAdFailedToShow, rewardAdOpened, rewardAdClosed;
    std::function<void(std::string, double)> userEarnedReward;
    Slot OpenAdsRequest, OpenAdsPaidEvent, OpenAdsOnClick, AppOpenAdsFailedToLoad, AppOpenAdsLoaded,
        AppOpenAdsClosed, AppOpenAdsFailedToShow, AppOpenAdsOpened, AppOpenAdsRecordImpression;

    virtual bool IsOpenAdAvailable() const { return false; }
    // Completes when the adapter's service is ready; run it as a routine of a component.
    virtual engine::Coroutine<bool> Init(bool test);

    void RequestBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void RequestInterstitial() override {}
    void ShowInterstitial() override {}
    void RequestReward() override {}
    void ShowReward() override {}
    void LoadAndShowReward(std::function<void()>, std::function<void(std::string)>) override {}
    void RequestAppOpenAd() override {}
    void ShowAppOpenAd() override {}
    virtual void SetTestAds() {}

    void SetTest(bool test);
    std::string GetID(Placement::Type type) const;
    bool IsSupportPlacement(Placement::Type placement) const;
};

}  // namespace twofold
