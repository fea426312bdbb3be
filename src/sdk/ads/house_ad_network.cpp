/*
 * Serves the four placements through LocalAdService and passes its events on to the slots
 * installed in the adapter. Each request destroys the ad held for its placement, builds the event
 * callbacks and starts a load; the callbacks hop to the main thread through Forwarder before they
 * touch the adapter, so its fields need no lock as long as its methods are called there too. The
 * full-screen ids are stored once the load succeeds, the banner's at once. An id of 0 means no ad
 * is held.
 */
#include "sdk/ads/house_ad_network.h"

#include <fmt/format.h>

#include "engine/core/main_thread_queue.h"
#include "engine/core/object.h"
#include "engine/log/log.h"

namespace twofold {

namespace {

using engine::Debug;
using services::AdEvents;
using services::AdFormat;
using services::LocalAdService;

constexpr auto kAppOpenLifetime = std::chrono::hours(4);

// Slots may be left unset, and calling an empty std::function would throw, so slots are called
// through here.
void Call(const AdsProviderNetwork::Slot& slot) {
    if (slot) slot();
}

// The service's thread -> the main thread, to an adapter that may be gone by then.
struct Forwarder {
    // Looked up again when the queued work runs, not when the event arrives: an adapter destroyed
    // in between gives null and the work is dropped.
    engine::Ref<HouseAdNetwork> self;
    void operator()(std::function<void(HouseAdNetwork&)> work) const {
        engine::MainThreadQueue::Enqueue([self = self, work = std::move(work)] {
            if (HouseAdNetwork* a = self.Get()) work(*a);
        });
    }
};

}  // namespace

// Used on the request paths, where a missing service is worth an error. The full-screen show
// methods ask LocalAdService::Current directly and add no such message.
LocalAdService* HouseAdNetwork::Service() const {
    LocalAdService* s = LocalAdService::Current();
    if (!s) Debug::LogError("Admob: no ad service is running in this scene");
    return s;
}

void HouseAdNetwork::OnMain(std::function<void(HouseAdNetwork&)> work) {
    Forwarder{engine::Ref<HouseAdNetwork>(this)}(std::move(work));
}

// Needs a held ad, a running service that can show it, and an unexpired lifetime: an ad loaded at
// 10:00 stops being available at 14:00.
bool HouseAdNetwork::IsOpenAdAvailable() const {
    LocalAdService* s = LocalAdService::Current();
    return appOpenAd && s && s->CanShow(appOpenAd) && now() < _expireTime;
}

// Gives false at once without a service. Otherwise it waits frame by frame until the service's
// callback, forwarded to the main thread, clears initializing_.
engine::Coroutine<bool> HouseAdNetwork::Init(bool test) {
    useID = placements;
    isTest = test;
    LocalAdService* s = Service();
    if (!s) co_return false;
    // Set before Initialize is called, so the callback's reset can't be overwritten by this line.
    initializing_ = true;
    const Forwarder forward{engine::Ref<HouseAdNetwork>(this)};
    s->Initialize([forward] { forward([](HouseAdNetwork& a) { a.initializing_ = false; }); });
    while (initializing_) {
        const engine::NextFrame frame;
        co_await frame;
    }
    co_return true;
}

void HouseAdNetwork::RequestBanner() {
    LocalAdService* s = Service();
    if (!s) return;
    const std::string id = GetID(Placement::Type::BANNER);
    // The previous banner goes first, so repeated requests don't leave several views behind.
    if (bannerView) s->Destroy(bannerView);
    const Forwarder forward{engine::Ref<HouseAdNetwork>(this)};
    AdEvents e;
    e.loaded = [forward](std::string response) {
        forward([response](HouseAdNetwork& a) {
            Debug::Log("Banner view loaded an ad with response : " + response);
            // Read when the banner arrives, not when it was requested: a HideBanner call made
            // during the load keeps the new banner hidden. Both branches also apply the choice to
            // the view.
            if (a.bannerShowOnStart)
                a.ShowBanner();
            else
                a.HideBanner();
        });
    };
    e.loadFailed = [forward](std::string error) {
        forward([error](HouseAdNetwork& a) {
            Call(a.bannerAdFailedToLoad);
            Debug::Log("HandleFailedToReceiveAd event received with message: " + error);
        });
    };
    e.impression = [forward] { forward([](HouseAdNetwork& a) { Call(a.bannerImpressionRecorded); }); };
    e.paid = [forward](int64_t, std::string) {
        forward([](HouseAdNetwork& a) {
            Debug::Log("HandleAdLeavingApplication event received");
            Call(a.bannerPaidEvent);
        });
    };
    e.clicked = [forward] { forward([](HouseAdNetwork& a) { Call(a.bannerOnClick); }); };
    // Unlike the full-screen ads, the view's id is kept before loading ends, so ShowBanner and
    // HideBanner can act on it meanwhile.
    bannerView = s->Load(AdFormat::Banner, id, "", e);
    Call(bannerRequest);
}

void HouseAdNetwork::ShowBanner() {
    // Recorded even with no view or service, so a call made before the request still decides what
    // happens when the banner loads.
    bannerShowOnStart = true;
    if (bannerView)
        if (LocalAdService* s = Service()) s->SetBannerVisible(bannerView, true);
}

void HouseAdNetwork::HideBanner() {
    bannerShowOnStart = false;
    if (bannerView)
        if (LocalAdService* s = Service()) s->SetBannerVisible(bannerView, false);
}

void HouseAdNetwork::DestroyBanner() {
    // The field still names the view, as after a destroyed view of the real service.
    if (bannerView)
        if (LocalAdService* s = Service()) s->Destroy(bannerView);
}

void HouseAdNetwork::RequestInterstitial() {
    LocalAdService* s = Service();
    if (!s) return;
    const std::string id = GetID(Placement::Type::INTERSTITAL);
    if (interstitial) s->Destroy(interstitial);
    // Cleared until the new ad has loaded, which makes ShowInterstitial do nothing in the
    // meantime.
    interstitial = 0;
    const Forwarder forward{engine::Ref<HouseAdNetwork>(this)};
    // Load returns the id only after the callbacks have been handed over, so the loaded callback
    // shares this cell and reads it later. The read happens in work queued to the main thread,
    // after this method has filled the cell, even if the service reports the load at once.
    auto adId = std::make_shared<services::AdId>(0);
    AdEvents e;
    e.loadFailed = [forward](std::string error) {
        forward([error](HouseAdNetwork& a) {
            Debug::LogError("interstitial ad failed to load an ad with error : " + error);
            Call(a.interstitialAdFailedToLoad);
        });
    };
    e.loaded = [forward, adId](std::string response) {
        forward([response, adId](HouseAdNetwork& a) {
            Debug::Log("Interstitial ad loaded with response : " + response);
            a.interstitial = *adId;
            Call(a.interstitialLoaded);
        });
    };
    e.paid = [forward](int64_t micros, std::string currency) {
        forward([micros, currency](HouseAdNetwork& a) {
            Debug::Log(fmt::format("Interstitial ad paid {0} {1}.", micros, currency));
            Call(a.interstitialPaidEvent);
        });
    };
    e.impression = [forward] { forward([](HouseAdNetwork& a) { Call(a.interstitialImpressionRecorded); }); };
    e.clicked = [forward] { forward([](HouseAdNetwork& a) { Call(a.interstitialOnClick); }); };
    e.closed = [forward] {
        forward([](HouseAdNetwork& a) {
            Debug::Log("Interstitial ad full screen content closed.");
            Call(a.interstitialAdClosed);
        });
    };
    // A failure to show goes to the same slot as a failure to load, since the base adapter has no
    // separate slot for it.
    e.failedToShow = [forward](std::string error) {
        forward([error](HouseAdNetwork& a) {
            Debug::LogError("Interstitial ad failed to open full screen content with error : " + error);
            Call(a.interstitialAdFailedToLoad);
        });
    };
    *adId = s->Load(AdFormat::Interstitial, id, keyword, e);
    // Called once the load is under way. The loaded and failed events pass through the queue, so
    // the request is reported ahead of its outcome.
    Call(interstitialRequest);
}

// With no ad held or no service running, this returns without calling a slot, so the caller gets
// no event for such an attempt.
void HouseAdNetwork::ShowInterstitial() {
    LocalAdService* s = LocalAdService::Current();
    if (!interstitial || !s) return;
    if (s->CanShow(interstitial)) {
        s->Show(interstitial);
        return;
    }
    // Held but no longer showable (expired): a failure to open, so the manager loads a fresh one
    // instead of keeping a dead ad as ready for good.
    Debug::LogError("Interstitial ad failed to open full screen content with error : the ad has expired");
    // Forgotten before the slot runs, so a handler that requests a new ad straight away starts
    // from an empty field.
    interstitial = 0;
    Call(interstitialAdFailedToLoad);
}

void HouseAdNetwork::RequestReward() {
    // A plain request cancels an earlier load-and-show wish; LoadAndShowReward sets the flag again
    // after calling this.
    rewardShowOnLoad = false;
    LocalAdService* s = Service();
    if (!s) return;
    const std::string id = GetID(Placement::Type::REWARD);
    if (rewardedAd) s->Destroy(rewardedAd);
    rewardedAd = 0;
    const Forwarder forward{engine::Ref<HouseAdNetwork>(this)};
    // Filled after Load returns and read by the queued loaded work, as for the interstitial.
    auto adId = std::make_shared<services::AdId>(0);
    AdEvents e;
    e.loadFailed = [forward](std::string) {
        forward([](HouseAdNetwork& a) { Call(a.rewardAdFailedToLoad); });
    };
    e.loaded = [forward, adId](std::string response) {
        forward([response, adId](HouseAdNetwork& a) {
            Debug::Log("Rewarded ad loaded with response : " + response);
            a.rewardedAd = *adId;
            Call(a.rewardLoaded);
            // The id is stored and rewardLoaded told first, because ShowReward needs the id and
            // the handler should learn of the load before the video opens.
            if (a.rewardShowOnLoad) a.ShowReward();
        });
    };
    e.paid = [forward](int64_t micros, std::string currency) {
        forward([micros, currency](HouseAdNetwork&) {
            Debug::Log(fmt::format("Rewarded ad paid {0} {1}.", micros, currency));
        });
    };
    e.impression = [forward] {
        forward([](HouseAdNetwork& a) {
            Debug::Log("Rewarded ad recorded an impression.");
            Call(a.rewardImpressionRecorded);
        });
    };
    e.clicked = [forward] {
        forward([](HouseAdNetwork& a) {
            Debug::Log("Rewarded ad was clicked.");
            Call(a.RewardOnClick);
        });
    };
    e.opened = [forward] {
        forward([](HouseAdNetwork& a) {
            Debug::Log("Rewarded ad full screen content opened.");
            Call(a.rewardAdOpened);
        });
    };
    // Says only that the video ended. Whether a reward was earned comes separately through the
    // earned event.
    e.closed = [forward] {
        forward([](HouseAdNetwork& a) {
            Debug::Log("Rewarded ad full screen content closed.");
            Call(a.rewardAdClosed);
        });
    };
    e.failedToShow = [forward](std::string error) {
        forward([error](HouseAdNetwork& a) {
            Debug::LogError("Rewarded ad failed to open full screen content with error : " + error);
            Call(a.rewardAdFailedToShow);
        });
    };
    // The reward's type and amount are passed on as the service gave them.
    e.earned = [forward](std::string type, double amount) {
        forward([type, amount](HouseAdNetwork& a) {
            Debug::Log(fmt::format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", type, amount));
            if (a.userEarnedReward) a.userEarnedReward(type, amount);
        });
    };
    *adId = s->Load(AdFormat::Rewarded, id, keyword, e);
    Call(RewardRequest);
}

void HouseAdNetwork::ShowReward() {
    LocalAdService* s = LocalAdService::Current();
    if (!rewardedAd || !s) return;
    if (s->CanShow(rewardedAd)) {
        s->Show(rewardedAd);
        return;
    }
    // Held but expired: reported as a failure to show, so the caller hears back and the next
    // video is requested afresh.
    Debug::LogError("Rewarded ad failed to open full screen content with error : the ad has expired");
    rewardedAd = 0;
    Call(rewardAdFailedToShow);
}

// Neither callback is used: the outcome arrives through userEarnedReward and the reward failure
// slots.
void HouseAdNetwork::LoadAndShowReward(std::function<void()>, std::function<void(std::string)>) {
    RequestReward();
    // Must follow RequestReward, which clears the flag. It is still in time, because the loaded
    // work runs from the main thread's queue after this method returns.
    rewardShowOnLoad = true;
}

void HouseAdNetwork::RequestAppOpenAd() {
    LocalAdService* s = Service();
    if (!s) return;
    const std::string id = GetID(Placement::Type::APPOPEN);
    if (appOpenAd) s->Destroy(appOpenAd);
    // IsOpenAdAvailable reports false from here until the replacement has loaded.
    appOpenAd = 0;
    const Forwarder forward{engine::Ref<HouseAdNetwork>(this)};
    auto adId = std::make_shared<services::AdId>(0);
    AdEvents e;
    e.loadFailed = [forward](std::string error) {
        forward([error](HouseAdNetwork& a) {
            Debug::LogError("app open ad failed to load an ad with error : " + error);
            Call(a.AppOpenAdsFailedToLoad);
        });
    };
    e.loaded = [forward, adId](std::string response) {
        forward([response, adId](HouseAdNetwork& a) {
            Call(a.AppOpenAdsLoaded);
            Debug::Log("App open ad loaded with response : " + response);
            // The lifetime counts from the moment this work runs on the main thread, not from the
            // request.
            a._expireTime = a.now() + kAppOpenLifetime;
            a.appOpenAd = *adId;
        });
    };
    e.paid = [forward](int64_t micros, std::string currency) {
        forward([micros, currency](HouseAdNetwork&) {
            Debug::Log(fmt::format("App open ad paid {0} {1}.", micros, currency));
        });
    };
    e.impression = [forward] {
        forward([](HouseAdNetwork& a) {
            Debug::Log("App open ad recorded an impression.");
            Call(a.AppOpenAdsRecordImpression);
        });
    };
    e.clicked = [forward] {
        forward([](HouseAdNetwork& a) {
            Debug::Log("App open ad was clicked.");
            Call(a.OpenAdsOnClick);
        });
    };
    e.opened = [forward] {
        forward([](HouseAdNetwork& a) {
            Debug::Log("App open ad full screen content opened.");
            a.isShowingAd = true;
            Call(a.AppOpenAdsOpened);
        });
    };
    e.closed = [forward] {
        forward([](HouseAdNetwork& a) {
            Debug::Log("App open ad full screen content closed.");
            // A shown ad is spent: with the id cleared before the slot runs, a handler that asks
            // for availability gets false and can request the next one.
            a.appOpenAd = 0;
            a.isShowingAd = false;
            Call(a.AppOpenAdsClosed);
        });
    };
    e.failedToShow = [forward](std::string error) {
        forward([error](HouseAdNetwork& a) {
            Debug::LogError("App open ad failed to open full screen content with error : " + error);
            Call(a.AppOpenAdsFailedToShow);
        });
    };
    *adId = s->Load(AdFormat::AppOpen, id, "", e);
    Call(OpenAdsRequest);
}

// An ad that isn't ready leads to a log entry and no slot call. The four-hour lifetime is checked
// in IsOpenAdAvailable, not here, so a caller that relies on it must ask there first.
void HouseAdNetwork::ShowAppOpenAd() {
    LocalAdService* s = LocalAdService::Current();
    if (!appOpenAd || !s || !s->CanShow(appOpenAd)) {
        Debug::LogError("App open ad is not ready yet.");
        return;
    }
    Debug::Log("Showing app open ad.");
    s->Show(appOpenAd);
}

}  // namespace twofold
