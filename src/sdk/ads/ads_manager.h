#pragma once
// The one component through which the game asks for ads: banner, interstitial, rewarded video and
// app-open, each served by an adapter chosen from an ordered list (the next one that supports the
// placement takes over after a failure). It tracks the full-screen placements' load states, paces
// interstitials, reloads after failures and closes, shows a loaded app-open ad on return to the
// foreground, runs the rewarded flow, counts impressions in stored preferences and reports every
// ad event as (placement name, message name) on `adMessage`.
//
// Static entry points forward to the instance and do nothing without one.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/services/base_singleton.h"
#include "engine/delegate/delegate.h"
#include "engine/routine/coroutine.h"
#include "sdk/ads/ads_provider_network.h"
#include "sdk/ads/placement.h"

namespace twofold {

namespace services {
class LocalAdService;
}

struct DelayAction {
    float delay = 0;               // seconds still to wait
    std::function<void()> action;  // may be empty
};

class AdsManager : public BaseSingleton<AdsManager> {
  public:
    using RewardComplete = std::function<void(std::string type, double amount)>;
    using RewardFailed = std::function<void(std::string message)>;

    static inline engine::ListenerList<bool> TestModeCallback;
    static inline engine::ListenerList<> OnBannerLoaded;

    RewardComplete OnRewardComplete;
    RewardFailed OnRewardFailed;
    engine::ListenerList<std::string, std::string> adMessage;  // placement name, message name
    std::string stBanner = "BANNERAD", stInterstitial = "INTERSTITIALSAD", stReward = "REWARDAD",
                stOpenAd = "OPENAPPAD";
    float adsDelayTime = 10;
    float adsDelayRequestTime = 5;
    float lastInterstitialShowTime = 0;
    bool bannerShowOnStart = true;
    bool _testMode = false;
    bool showAdsFirstTime = false;
    std::vector<engine::Ref<AdsProviderNetwork>> networks;
    std::map<Placement::Type, int> placementIndexs = {{Placement::Type::BANNER, 0},
                                                      {Placement::Type::INTERSTITAL, 0},
                                                      {Placement::Type::REWARD, 0},
                                                      {Placement::Type::APPOPEN, 0}};
    engine::Ref<AdsProviderNetwork> banner, interstitial, reward, openAd;
    std::vector<DelayAction> delayActions;
    bool isInterstitialShowOnLoad = false;
    PlacementState intersitalState = PlacementState::NotReady;
    static inline const std::string MESSAGE_FAILED_TO_SHOW = "Reward ads failed to show";
    static inline const std::string MESSAGE_FAILED_TO_LOAD = "Reward ads failed to load";
    bool isShowIfLoaded = false;
    PlacementState rewardState = PlacementState::NotReady;
    // Told of every change of rewardState (after a failure's callback has run): a video closed
    // before its reward calls back neither way, its end shows only here.
    engine::ListenerList<PlacementState> OnRewardStateChanged;
    PlacementState appOpenAdState = PlacementState::NotReady;
    std::string policyUrl = "https://twofold.example/privacy";  // the privacy-policy page (a setting)

    // Stored impression counters.
    static int BannerSuccess();
    static int InterstitialSuccess();
    static int RewardSuccess();
    static int OpenAppAdSuccess();

    static void Init();
    static void ShowVideo(RewardComplete OnComplete, RewardFailed onFailed);
    static void ShowInterstitialAd();
    static void RequestInterstitialAd(float delay);
    static void RequestInterstitialAd();
    static void RequestBannerAd();
    static void ShowBannerAd();
    static void HideBannerAd();
    static void DestroyBannerAd();
    static void DoDelay(float d, std::function<void()> action);
    static void OpenPolicy();
    static bool TestMode();
    static void SetTestMode(bool value);

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void RequestInterstitial() { RequestInterstitial(false); }
    void RequestInterstitialAfter(float delay);
    void RequestInterstitial(bool showOnLoad);
    void LoadAndShowInterstitial() { RequestInterstitial(true); }
    void ShowInterstitial();
    void RequestReward() { RequestReward(false); }
    void RequestReward(bool showIfLoaded);
    void ShowReward();
    void LoadandShowReward(RewardComplete OnComplete, RewardFailed OnFailed);
    void LoadandShowAdsReward() { LoadandShowReward({}, {}); }
    void RequestAppOpenAd();
    bool CheckShowFistTime() const { return showAdsFirstTime; }
    void OnAppStateChanged(int state);  // 0 foreground, 1 background

    AdsProviderNetwork* GetCurrentAdsNetwork(Placement::Type p);
    AdsProviderNetwork* GetNextAdsNetwork(Placement::Type p);

    // How often the game asked for an interstitial (tests of the callers read it).
    int interstitialRequests = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    engine::Routine InitNetworks();
    engine::Routine RunDelayActions();
    void Report(const std::string& placement, CallBackMessage message);
    void InstallBannerHandlers(AdsProviderNetwork& n);
    void InstallInterstitialHandlers(AdsProviderNetwork& n);
    void InstallRewardHandlers(AdsProviderNetwork& n);
    void InstallAppOpenHandlers(AdsProviderNetwork& n);
    static void Count(const char* key);
    void SetRewardState(PlacementState state);
    void TellRewardState() const { OnRewardStateChanged.Invoke(rewardState); }

    bool delayRunning_ = false;
    std::optional<bool> bannerWanted_;  // the last ShowBanner/HideBanner, for a fallback adapter
    services::LocalAdService* appStateService_ = nullptr;
    int appStateToken_ = 0;
};

}  // namespace twofold
