/*
 * Stands between the game and a list of ad adapters, serving banner, interstitial, rewarded and
 * app-open ads. A request picks an adapter through placementIndexs, installs this manager's
 * callbacks on it and asks it to load; the callbacks then update state, report messages, count
 * impressions and queue follow-up work through DoDelay. Showing uses the adapter picked last, so a
 * request has to come first. The static entry points do nothing when there is no manager, and the
 * callbacks look the manager up again through a Ref when they run.
 */
#include "sdk/ads/ads_manager.h"

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/time.h"
#include "services/ads/local_ad_service.h"

namespace twofold {

namespace {

using Type = Placement::Type;
using M = CallBackMessage;

constexpr const char* kFirstTime = "FirstTIme";
constexpr const char* kBannerSuccess = "BANNER_SHOW_SUCCESS";
constexpr const char* kInterstitialSuccess = "INTERSTITALS_SHOW_SUCCESS";
constexpr const char* kRewardSuccess = "REWARD_SHOW_SUCCESS";
constexpr const char* kAppOpenSuccess = "APPOPEN_SHOW_SUCCESS";

}  // namespace

// --- counters ---------------------------------------------------------------------------------

int AdsManager::BannerSuccess() {
    return engine::PlayerPrefs::GetInt(kBannerSuccess, 0);
}
int AdsManager::InterstitialSuccess() {
    return engine::PlayerPrefs::GetInt(kInterstitialSuccess, 0);
}
int AdsManager::RewardSuccess() {
    return engine::PlayerPrefs::GetInt(kRewardSuccess, 0);
}
int AdsManager::OpenAppAdSuccess() {
    return engine::PlayerPrefs::GetInt(kAppOpenSuccess, 0);
}
void AdsManager::Count(const char* key) {
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
}

// --- static entry points ----------------------------------------------------------------------

void AdsManager::Init() {
    if (AdsManager* m = Instance()) m->StartCoroutine(m->InitNetworks());
}
void AdsManager::ShowVideo(RewardComplete OnComplete, RewardFailed onFailed) {
    if (AdsManager* m = Instance()) m->LoadandShowReward(std::move(OnComplete), std::move(onFailed));
}
void AdsManager::ShowInterstitialAd() {
    if (AdsManager* m = Instance()) {
        ++m->interstitialRequests;
        m->ShowInterstitial();
    }
}
void AdsManager::RequestInterstitialAd(float delay) {
    if (AdsManager* m = Instance()) m->RequestInterstitialAfter(delay);
}
void AdsManager::RequestInterstitialAd() {
    if (AdsManager* m = Instance()) m->RequestInterstitial(false);
}
void AdsManager::RequestBannerAd() {
    if (AdsManager* m = Instance()) m->RequestBanner();
}
void AdsManager::ShowBannerAd() {
    if (AdsManager* m = Instance()) m->ShowBanner();
}
void AdsManager::HideBannerAd() {
    if (AdsManager* m = Instance()) m->HideBanner();
}
void AdsManager::DestroyBannerAd() {
    if (AdsManager* m = Instance()) m->DestroyBanner();
}
// Puts the action on one shared list that RunDelayActions counts down. delayRunning_ keeps that to
// a single coroutine; with two, the delays would lose the frame time twice. On an inactive object
// the entry is only queued, and a later call made while it is active starts the countdown.
void AdsManager::DoDelay(float d, std::function<void()> action) {
    AdsManager* m = Instance();
    if (!m) return;
    m->delayActions.push_back({d, std::move(action)});
    if (!m->delayRunning_ && m->gameObject()->activeInHierarchy()) {
        m->delayRunning_ = true;
        m->StartCoroutine(m->RunDelayActions());
    }
}
void AdsManager::OpenPolicy() {
    if (AdsManager* m = Instance()) engine::Application::OpenURL(m->policyUrl);
}
bool AdsManager::TestMode() {
    AdsManager* m = Instance();
    return m && m->_testMode;
}
// The value is stored as well as passed on, because InitNetworks hands _testMode to each adapter's
// Init. Listeners are told last, when the adapters have it.
void AdsManager::SetTestMode(bool value) {
    AdsManager* m = Instance();
    if (!m) return;
    m->_testMode = value;
    for (auto& n : m->networks)
        if (AdsProviderNetwork* a = n.Get()) a->SetTest(value);
    TestModeCallback.Invoke(value);
}

// --- life cycle -------------------------------------------------------------------------------

void AdsManager::Awake() {
    if (Instance() && Instance() != this) {
        // Only one manager: a second one removes itself.
        engine::Destroy(gameObject());
        // The duplicate must not reach the base Awake or add a second application-state listener.
        return;
    }
    BaseSingleton<AdsManager>::Awake();
    if (services::LocalAdService* s = services::LocalAdService::Current()) {
        appStateService_ = s;
        engine::Ref<AdsManager> self(this);
        appStateToken_ = s->AddAppStateListener([self](services::AppState state) {
            if (AdsManager* m = self.Get()) m->OnAppStateChanged(static_cast<int>(state));
        });
    }
}

void AdsManager::Start() {
    showAdsFirstTime = engine::PlayerPrefs::GetInt(kFirstTime, 0) == 0;
    Init();
}

void AdsManager::OnDestroy() {
    // The stored pointer is compared before it is used: if the current service is another one by
    // now, the old one is not touched.
    if (appStateService_ && services::LocalAdService::Current() == appStateService_)
        appStateService_->RemoveAppStateListener(appStateToken_);
    appStateService_ = nullptr;
}

void AdsManager::OnApplicationQuit() {
    engine::PlayerPrefs::SetInt(kFirstTime, 1);
}

engine::Routine AdsManager::InitNetworks() {
    // Counts as a show, so the first interstitial also waits adsDelayTime from here.
    lastInterstitialShowTime = engine::Time::time();
    if (networks.empty()) engine::Debug::LogError("AdsManager: no ad network is configured");
    for (auto& n : networks) {
        AdsProviderNetwork* a = n.Get();
        if (!a) continue;
        auto init = a->Init(_testMode);
        // Adapters are initialised one after another: the next Init starts when this one has
        // finished, and the first ads are requested after the last.
        co_await std::move(init);
    }
    RequestAppOpenAd();
    RequestBanner();
    // Needs RequestBanner before it, since ShowBanner does nothing while banner is empty.
    if (bannerShowOnStart) ShowBanner();
    co_await engine::SecondsRealtime(1.0f);
    RequestInterstitial(false);
}

engine::Routine AdsManager::RunDelayActions() {
    while (!delayActions.empty()) {
        // Waiting first means that even a delay of 0 runs in a later frame, never inside the
        // DoDelay call.
        const engine::NextFrame frame;
        co_await frame;
        const float dt = engine::Time::deltaTime();
        // Entries added while walking are visited in this pass too.
        for (size_t i = 0; i < delayActions.size();) {
            delayActions[i].delay -= dt;
            if (delayActions[i].delay <= 0) {
                // The entry is moved out and erased before its action runs, because the action may
                // call DoDelay and so grow the vector. The index stays put, as the next entry has
                // slid into its place: with delays 0.5 and 2 and a frame of 0.5, the first runs
                // and the second, now at index 0, drops to 1.5.
                std::function<void()> action = std::move(delayActions[i].action);
                delayActions.erase(delayActions.begin() + static_cast<std::ptrdiff_t>(i));
                if (action) action();
            } else {
                ++i;
            }
        }
    }
    // Cleared once the list is empty, so the next DoDelay starts a new countdown; while an action
    // runs it is still set and DoDelay only queues.
    delayRunning_ = false;
}

void AdsManager::Report(const std::string& placement, CallBackMessage message) {
    adMessage.Invoke(placement, CallBackMessageName(message));
}

// --- choosing an adapter ----------------------------------------------------------------------

AdsProviderNetwork* AdsManager::GetCurrentAdsNetwork(Type p) {
    const int index = placementIndexs[p];
    if (index >= 0 && static_cast<size_t>(index) < networks.size())
        if (AdsProviderNetwork* a = networks[static_cast<size_t>(index)].Get(); a && a->IsSupportPlacement(p))
            return a;
    return GetNextAdsNetwork(p);
}

// Starts at the adapter after the current one and comes back to the current one last. With three
// adapters and start 2 the order is 0, 1, 2; a single adapter is returned again, so a failed load
// is retried on it.
AdsProviderNetwork* AdsManager::GetNextAdsNetwork(Type p) {
    const int n = static_cast<int>(networks.size());
    if (n == 0) return nullptr;
    const int start = placementIndexs[p];
    for (int step = 1; step <= n; ++step) {
        // The second modulo brings a negative index into range: -5 + 1 with three adapters gives
        // -1, then 2.
        const int i = ((start + step) % n + n) % n;
        AdsProviderNetwork* a = networks[static_cast<size_t>(i)].Get();
        if (a && a->IsSupportPlacement(p)) {
            placementIndexs[p] = i;
            return a;
        }
    }
    return nullptr;
}

// --- banner -----------------------------------------------------------------------------------

void AdsManager::InstallBannerHandlers(AdsProviderNetwork& n) {
    engine::Ref<AdsManager> self(this);
    n.bannerRequest = [self] {
        if (AdsManager* m = self.Get()) m->Report(m->stBanner, M::BANNER_REQUEST);
    };
    n.bannerPaidEvent = [] {};
    n.bannerAdFailedToLoad = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        // Moves the stored index on right away, so the delayed RequestBanner picks this adapter.
        m->banner = m->GetNextAdsNetwork(Type::BANNER);
        if (m->banner)
            DoDelay(m->adsDelayRequestTime, [self] {
                if (AdsManager* mm = self.Get()) mm->RequestBanner();
            });
    };
    n.bannerImpressionRecorded = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        OnBannerLoaded.Invoke();
        m->Report(m->stBanner, M::BANNER_SHOW_SUCCESS);
        Count(kBannerSuccess);
    };
    n.bannerOnClick = [self] {
        if (AdsManager* m = self.Get()) m->Report(m->stBanner, M::BANNER_CLICK);
    };
}

void AdsManager::RequestBanner() {
    banner = GetCurrentAdsNetwork(Type::BANNER);
    AdsProviderNetwork* b = banner.Get();
    if (!b) return;
    InstallBannerHandlers(*b);
    // An adapter taking over after a failure shows its banner when the last call asked to: the
    // show-on-load flag lives in each adapter, so it would otherwise stay hidden for good.
    if (bannerWanted_) b->bannerShowOnStart = *bannerWanted_;
    b->RequestBanner();
}
void AdsManager::ShowBanner() {
    if (AdsProviderNetwork* b = banner.Get()) {
        // Kept for RequestBanner, which passes it to whichever adapter it picks next.
        bannerWanted_ = true;
        b->ShowBanner();
    }
}
void AdsManager::HideBanner() {
    if (AdsProviderNetwork* b = banner.Get()) {
        bannerWanted_ = false;
        b->HideBanner();
    }
}
void AdsManager::DestroyBanner() {
    if (AdsProviderNetwork* b = banner.Get()) b->DestroyBanner();
}

// --- interstitial -----------------------------------------------------------------------------

void AdsManager::InstallInterstitialHandlers(AdsProviderNetwork& n) {
    engine::Ref<AdsManager> self(this);
    n.interstitialOnClick = [self] {
        if (AdsManager* m = self.Get()) m->Report(m->stInterstitial, M::INTERSTITALS_CLICK);
    };
    n.interstitialRequest = [self] {
        if (AdsManager* m = self.Get()) m->Report(m->stInterstitial, M::INTERSTITALS_REQUEST);
    };
    n.interstitialAdClosed = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        // RequestInterstitial asks for a new ad only in NotReady, so this reset must come due no
        // later than the request queued below: adsDelayRequestTime has to be at least one second.
        // At exactly one second the reset still runs first, being queued first.
        DoDelay(1, [self] {
            if (AdsManager* mm = self.Get()) mm->intersitalState = PlacementState::NotReady;
        });
        // The gap to the next interstitial is measured from closing, not from opening.
        m->lastInterstitialShowTime = engine::Time::time();
        DoDelay(m->adsDelayRequestTime, [self] {
            if (AdsManager* mm = self.Get()) mm->RequestInterstitial();
        });
    };
    n.interstitialAdFailedToLoad = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        // Reset at once, or the delayed request would be ignored.
        m->intersitalState = PlacementState::NotReady;
        m->interstitial = m->GetNextAdsNetwork(Type::INTERSTITAL);
        if (m->interstitial)
            DoDelay(m->adsDelayRequestTime, [self] {
                if (AdsManager* mm = self.Get()) mm->RequestInterstitial();
            });
    };
    n.interstitialImpressionRecorded = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        m->intersitalState = PlacementState::Showing;
        m->Report(m->stInterstitial, M::INTERSTITALS_SHOW_SUCCESS);
        Count(kInterstitialSuccess);
    };
    n.interstitialLoaded = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        m->intersitalState = PlacementState::Ready;
        // Goes through ShowInterstitial, so an ad loaded too soon after the last one is not shown
        // on arrival.
        if (m->isInterstitialShowOnLoad) m->ShowInterstitial();
    };
    n.interstitialPaidEvent = [] {};
}

void AdsManager::RequestInterstitialAfter(float delay) {
    engine::Ref<AdsManager> self(this);
    DoDelay(delay, [self] {
        if (AdsManager* m = self.Get()) m->RequestInterstitial();
    });
}

void AdsManager::RequestInterstitial(bool showOnLoad) {
    // Written even when the request itself is ignored: the latest call decides whether a load in
    // progress is shown on arrival.
    isInterstitialShowOnLoad = showOnLoad;
    if (intersitalState == PlacementState::NotReady) {
        intersitalState = PlacementState::Requesting;
        Report(stInterstitial, M::INTERSTITALS_REQUEST);
        interstitial = GetCurrentAdsNetwork(Type::INTERSTITAL);
        if (AdsProviderNetwork* n = interstitial.Get()) {
            InstallInterstitialHandlers(*n);
            n->RequestInterstitial();
        }
    } else if (intersitalState == PlacementState::Ready && showOnLoad) {
        if (AdsProviderNetwork* n = interstitial.Get()) n->ShowInterstitial();
    }
}

void AdsManager::ShowInterstitial() {
    AdsProviderNetwork* n = interstitial.Get();
    if (!showAdsFirstTime || !n) return;
    // With adsDelayTime at 30 and the last close at 100, a call at 129 returns and one at 130 goes
    // on to the adapter.
    if (engine::Time::time() - lastInterstitialShowTime < adsDelayTime) return;
    n->ShowInterstitial();
}

// --- rewarded ---------------------------------------------------------------------------------

void AdsManager::InstallRewardHandlers(AdsProviderNetwork& n) {
    engine::Ref<AdsManager> self(this);
    n.rewardAdClosed = [self] {
        // The state holds for one more second, during which RequestReward starts no new load.
        DoDelay(1, [self] {
            if (AdsManager* m = self.Get()) m->SetRewardState(PlacementState::NotReady);
        });
    };
    n.rewardAdFailedToLoad = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        // Set directly, because TellRewardState is to come only at the end, after the failure
        // callback and the change of adapter.
        m->rewardState = PlacementState::NotReady;
        if (m->OnRewardFailed) m->OnRewardFailed(MESSAGE_FAILED_TO_LOAD);
        // No retry is queued: the next RequestReward starts with this adapter.
        m->reward = m->GetNextAdsNetwork(Type::REWARD);
        m->Report(m->stReward, M::REWARD_LOAD_FAILD);
        m->TellRewardState();
    };
    n.rewardAdFailedToShow = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        m->rewardState = PlacementState::NotReady;
        if (m->OnRewardFailed) m->OnRewardFailed(MESSAGE_FAILED_TO_SHOW);
        m->Report(m->stReward, M::REWARD_SHOW_FAILED);
        m->TellRewardState();
    };
    n.rewardAdOpened = [self] {
        if (AdsManager* m = self.Get()) m->SetRewardState(PlacementState::Showing);
    };
    n.rewardLoaded = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        m->SetRewardState(PlacementState::Ready);
        if (m->isShowIfLoaded) m->ShowReward();
    };
    n.userEarnedReward = [self](std::string type, double amount) {
        // The type and amount are copied because the action outlives this call. OnRewardComplete
        // is looked up when the second is over, so it is the callback set last by then.
        DoDelay(1, [self, type, amount] {
            AdsManager* m = self.Get();
            if (m && m->OnRewardComplete) m->OnRewardComplete(type, amount);
        });
    };
    n.RewardRequest = [self] {
        if (AdsManager* m = self.Get()) m->Report(m->stReward, M::REWARD_REQUEST);
    };
    n.RewardOnClick = [self] {
        if (AdsManager* m = self.Get()) m->Report(m->stReward, M::REWARD_CLICK);
    };
    n.rewardImpressionRecorded = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        m->Report(m->stReward, M::REWARD_SHOW_SUCCESS);
        Count(kRewardSuccess);
    };
}

void AdsManager::LoadandShowReward(RewardComplete OnComplete, RewardFailed OnFailed) {
    // Both callbacks are replaced before the state is checked, so a call made during a load or
    // show also receives that ad's result.
    OnRewardComplete = std::move(OnComplete);
    OnRewardFailed = std::move(OnFailed);
    RequestReward(true);
}

void AdsManager::RequestReward(bool showIfLoaded) {
    isShowIfLoaded = showIfLoaded;
    if (rewardState == PlacementState::NotReady) {
        SetRewardState(PlacementState::Requesting);
        reward = GetCurrentAdsNetwork(Type::REWARD);
        AdsProviderNetwork* n = reward.Get();
        if (!n) {
            // Back to NotReady so that a later call can try again; the change is told as
            // Requesting and then NotReady.
            SetRewardState(PlacementState::NotReady);
            return;
        }
        InstallRewardHandlers(*n);
        n->RequestReward();
        Report(stReward, M::REWARD_REQUEST);
    } else if (rewardState == PlacementState::Ready && showIfLoaded) {
        ShowReward();
    }
}

void AdsManager::SetRewardState(PlacementState state) {
    rewardState = state;
    TellRewardState();
}

void AdsManager::ShowReward() {
    if (AdsProviderNetwork* n = reward.Get()) n->ShowReward();
}

// --- app-open ---------------------------------------------------------------------------------

void AdsManager::InstallAppOpenHandlers(AdsProviderNetwork& n) {
    engine::Ref<AdsManager> self(this);
    n.OpenAdsRequest = [self] {
        if (AdsManager* m = self.Get()) m->Report(m->stOpenAd, M::APPOPEN_REQUEST);
    };
    n.AppOpenAdsClosed = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        m->appOpenAdState = PlacementState::NotReady;
        DoDelay(m->adsDelayRequestTime, [self] {
            if (AdsManager* mm = self.Get()) mm->RequestAppOpenAd();
        });
    };
    n.AppOpenAdsFailedToShow = [self] {
        if (AdsManager* m = self.Get()) m->appOpenAdState = PlacementState::NotReady;
    };
    n.AppOpenAdsLoaded = [self] {
        if (AdsManager* m = self.Get()) m->appOpenAdState = PlacementState::Ready;
    };
    n.AppOpenAdsFailedToLoad = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        // The adapter index is not moved, so the retry goes to the same adapter, unlike after a
        // failed banner or interstitial load.
        DoDelay(m->adsDelayRequestTime, [self] {
            if (AdsManager* mm = self.Get()) mm->RequestAppOpenAd();
        });
    };
    n.AppOpenAdsRecordImpression = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        m->Report(m->stOpenAd, M::APPOPEN_SHOW_SUCCESS);
        Count(kAppOpenSuccess);
    };
    n.OpenAdsOnClick = [self] {
        if (AdsManager* m = self.Get()) m->Report(m->stOpenAd, M::APPOPEN_CLICK);
    };
}

void AdsManager::RequestAppOpenAd() {
    openAd = GetCurrentAdsNetwork(Type::APPOPEN);
    appOpenAdState = PlacementState::Requesting;
    AdsProviderNetwork* n = openAd.Get();
    if (!n) {
        appOpenAdState = PlacementState::NotReady;
        return;
    }
    InstallAppOpenHandlers(*n);
    n->RequestAppOpenAd();
}

// Awake passes the service's state as an int, of which 0 is read as foreground and the rest as
// background. openAd is filled by RequestAppOpenAd, so a change that arrives before the first
// request is only logged.
void AdsManager::OnAppStateChanged(int state) {
    const bool foreground = state == 0;
    engine::Debug::Log(std::string("App State changed to : ") + (foreground ? "Foreground" : "Background"));
    AdsProviderNetwork* n = openAd.Get();
    // The adapter itself says whether an ad is available; appOpenAdState is not consulted.
    if (foreground && n && n->IsOpenAdAvailable()) n->ShowAppOpenAd();
}

}  // namespace twofold
