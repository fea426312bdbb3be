/*
 * Simulates an ad network in the process: a load settles its outcome at once and reports it after
 * a delay, a show moves one full-screen ad into presenting_, and Tick ages that ad until it
 * closes. Ads and the presentation share mutex_. Ad callbacks are copied and posted through Raise,
 * so they run later with mutex_ free and may call back into the service. An ad must finish loading
 * before Show accepts it.
 */
#include "services/ads/local_ad_service.h"

#include "engine/log/log.h"

namespace twofold::services {

namespace {

LocalAdService*& CurrentService() {
    static LocalAdService* current = nullptr;
    return current;
}

// The house ads rotate through a few themes; the overlay draws each one.
constexpr int kThemeCount = 3;
// Paid events carry the value of the impression in micro-units.
constexpr int64_t kPaidMicros[] = {0, 1200, 9500, 21000, 4800};

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app open";
    }
    return "?";
}

const char* AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

// The seed is read from settings_, not the moved-from parameter, which works because settings_ is
// declared before random_. events_ is declared last, so its thread starts when the other members
// exist.
LocalAdService::LocalAdService(AdServiceSettings settings, engine::Clock& clock)
    : settings_(std::move(settings)),
      clock_(clock),
      random_(settings_.seed),
      events_(std::make_unique<EventThread>(clock)) {}

LocalAdService::~LocalAdService() {
    Shutdown();
    // Another service may have taken the slot since; only this one's own entry is cleared.
    if (CurrentService() == this) CurrentService() = nullptr;
}

LocalAdService* LocalAdService::Current() {
    return CurrentService();
}
void LocalAdService::SetCurrent(LocalAdService* service) {
    CurrentService() = service;
}

// Call it without mutex_ held: the join waits for a running job, and a load answer needs that
// mutex. Work raised afterwards is dropped by Post.
void LocalAdService::Shutdown() {
    if (events_) events_->Stop();
}

void LocalAdService::ReplaceSettings(AdServiceSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
    random_.seed(settings_.seed);
}

void LocalAdService::Raise(double delay, std::function<void()> work) {
    if (events_) events_->Post(delay, std::move(work));
}

// The caller holds mutex_. The pointer stays good until that ad is erased, since inserting into a
// std::map moves no other entry.
LocalAdService::Ad* LocalAdService::Find(AdId id) {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}
const LocalAdService::Ad* LocalAdService::Find(AdId id) const {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

void LocalAdService::Initialize(std::function<void()> done) {
    Raise(settings_.initializeSeconds, std::move(done));
}

// The result is decided here and the posted job only delivers it, so settings replaced during the
// latency do not change it.
AdId LocalAdService::Load(AdFormat format, const std::string& unitId, const std::string& keyword,
                          AdEvents events) {
    std::lock_guard lock(mutex_);
    const AdBehaviour& b = settings_.For(unitId);
    const AdId id = nextId_++;
    Ad ad{format, unitId, events};
    ad.theme = nextTheme_++ % kThemeCount;
    ads_.emplace(id, std::move(ad));
    std::string error;
    // The first cause that applies wins, and the random draw happens only when the first two do
    // not. The draw lies in [0, 1): a fillRate of 0.3 fills on 0.25 but not on 0.3, and 0 never
    // fills.
    if (unitId.empty())
        error = "Invalid request: the ad unit id is empty";
    else if (b.loadFailure)
        error = "Network error: the ad request failed";
    else if (std::uniform_real_distribution<double>(0, 1)(random_) >= b.fillRate)
        error = "No fill: no ad to show";
    const std::string response = std::string("house ") + AdFormatName(format) + " ad " + std::to_string(id) +
                                 " for " + unitId + (keyword.empty() ? "" : " (" + keyword + ")");
    Raise(b.latency, [this, id, error, response, events] {
        if (!error.empty()) {
            // A failed ad can never be shown and its id never reaches the caller, who would be the
            // one to destroy it: drop it here, or a failing network keeps every attempt for good.
            {
                std::lock_guard l(mutex_);
                ads_.erase(id);
            }
            if (events.loadFailed) events.loadFailed(error);
            return;
        }
        {
            std::lock_guard l(mutex_);
            Ad* a = Find(id);
            if (!a) return;  // destroyed while loading
            a->loaded = true;
            a->loadedAt = clock_.Now();
        }
        // The lock is released by now; mutex_ is not recursive, so a handler calling Show would
        // otherwise deadlock.
        if (events.loaded) events.loaded(response);
    });
    return id;
}

bool LocalAdService::CanShow(AdId id) const {
    std::lock_guard lock(mutex_);
    const Ad* a = Find(id);
    if (!a || !a->loaded || a->used) return false;
    // The age counts from the load answer, not the request. With expirySeconds 60, an age of 59
    // passes and 60 is expired, as in Show.
    return clock_.Now() - a->loadedAt < settings_.For(a->unitId).expirySeconds;
}

void LocalAdService::Show(AdId id) {
    std::lock_guard lock(mutex_);
    Ad* a = Find(id);
    if (!a || a->format == AdFormat::Banner) return;
    const AdEvents events = a->events;
    const AdBehaviour& b = settings_.For(a->unitId);
    std::string error;
    if (!a->loaded)
        error = "The ad has not loaded";
    else if (a->used)
        error = "The ad has already been shown";
    else if (clock_.Now() - a->loadedAt >= b.expirySeconds)
        error = "The ad has expired";
    else if (b.showFailure)
        error = "Internal error: the ad could not be presented";
    else if (presenting_.id)
        error = "Another ad is on screen";
    // A refused ad is not marked used, so one turned away because another was on screen can be
    // shown later, until it expires.
    if (!error.empty()) {
        Raise(0, [events, error] {
            if (events.failedToShow) events.failedToShow(error);
        });
        return;
    }
    a->used = true;
    presenting_ = {};
    presenting_.id = id;
    presenting_.format = a->format;
    presenting_.theme = a->theme;
    presenting_.rewardLeft = a->format == AdFormat::Rewarded ? b.rewardedSeconds : 0;
    // Closing a rewarded ad before its countdown ends is allowed but gives no reward. An
    // interstitial waits for Tick to set this, unless its delay is zero or less.
    presenting_.canClose =
        a->format == AdFormat::AppOpen || a->format == AdFormat::Rewarded || b.closeButtonDelay <= 0;
    // Entry 0 belongs to no format, hence the + 1: Interstitial is 1 and reads entry 2, 9500
    // micros or 0.0095 USD. The table follows the enum's order.
    const int64_t micros = kPaidMicros[static_cast<int>(a->format) + 1];
    Raise(0, [events, micros] {
        if (events.opened) events.opened();
        if (events.impression) events.impression();
        if (events.paid) events.paid(micros, "USD");
    });
}

void LocalAdService::Destroy(AdId id) {
    std::lock_guard lock(mutex_);
    // Destroying the ad on screen takes it down without a closed event.
    if (presenting_.id == id) presenting_ = {};
    ads_.erase(id);
}

std::size_t LocalAdService::heldAdCount() const {
    std::lock_guard lock(mutex_);
    return ads_.size();
}

void LocalAdService::SetBannerVisible(AdId id, bool visible) {
    std::lock_guard lock(mutex_);
    Ad* a = Find(id);
    if (!a || a->format != AdFormat::Banner) return;
    a->visible = visible;
    if (visible) bannerTheme_ = a->theme;
    // The ad must be loaded at the time of this call. The flag stays set, so hiding and showing
    // the banner again raises no second impression.
    if (visible && a->loaded && !a->impression) {
        a->impression = true;
        const AdEvents events = a->events;
        Raise(0, [events] {
            if (events.impression) events.impression();
            if (events.paid) events.paid(kPaidMicros[1], "USD");
        });
    }
}

bool LocalAdService::bannerVisible() const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, ad] : ads_)
        if (ad.format == AdFormat::Banner && ad.visible && ad.loaded) return true;
    return false;
}

void LocalAdService::ClickBanner() {
    std::lock_guard lock(mutex_);
    for (const auto& [id, ad] : ads_)
        if (ad.format == AdFormat::Banner && ad.visible && ad.loaded) {
            const AdEvents events = ad.events;
            Raise(0, [events] {
                if (events.clicked) events.clicked();
            });
            return;
        }
}

void LocalAdService::UserClickAd() {
    std::lock_guard lock(mutex_);
    if (Ad* a = Find(presenting_.id)) {
        const AdEvents events = a->events;
        Raise(0, [events] {
            if (events.clicked) events.clicked();
        });
    }
}

bool LocalAdService::UserClose(std::string* why) {
    std::lock_guard lock(mutex_);
    if (!presenting_.id) {
        if (why) *why = "no ad is on screen";
        return false;
    }
    if (!presenting_.canClose) {
        if (why) *why = "the ad offers no close button yet";
        return false;
    }
    Close();
    return true;
}

// The caller holds mutex_. The ad is looked up before the reset, which wipes the id.
void LocalAdService::Close() {
    Ad* a = Find(presenting_.id);
    presenting_ = {};
    if (!a) return;
    const AdEvents events = a->events;
    Raise(0, [events] {
        if (events.closed) events.closed();
    });
}

void LocalAdService::Tick(double unscaledDelta) {
    std::lock_guard lock(mutex_);
    if (!presenting_.id) return;
    Ad* a = Find(presenting_.id);
    if (!a) {
        presenting_ = {};
        return;
    }
    const AdBehaviour& b = settings_.For(a->unitId);
    presenting_.shownFor += unscaledDelta;
    if (presenting_.format == AdFormat::Rewarded && !presenting_.rewardEarned) {
        presenting_.rewardLeft -= unscaledDelta;
        // When one tick crosses both times, the early close wins. With rewardedSeconds 30 and
        // closeEarlyAfter 5 the ad closes at 5 unrewarded; with closeEarlyAfter 40 the reward
        // comes at 30 and cancels the early close.
        if (presenting_.rewardLeft <= 0 && !(b.closeEarly && presenting_.shownFor >= b.closeEarlyAfter)) {
            presenting_.rewardLeft = 0;
            presenting_.rewardEarned = true;
            const AdEvents events = a->events;
            Raise(0, [events] {
                if (events.earned) events.earned("coins", 1);
            });
        }
    }
    if (presenting_.format == AdFormat::Interstitial && presenting_.shownFor >= b.closeButtonDelay)
        presenting_.canClose = true;
    if (b.closeEarly && presenting_.shownFor >= b.closeEarlyAfter && !presenting_.rewardEarned) {
        Close();
        return;
    }
    // Counts from when the ad became closable: an interstitial with closeButtonDelay 5 and
    // autoCloseAfter 3 closes at 8. A rewarded ad counts from its reward; before that, 1e300 makes
    // the difference hugely negative, so it stays open.
    if (b.autoCloseAfter > 0 && presenting_.canClose) {
        const double closableSince = presenting_.format == AdFormat::Rewarded
                                         ? (presenting_.rewardEarned ? b.rewardedSeconds : 1e300)
                                     : presenting_.format == AdFormat::Interstitial ? b.closeButtonDelay
                                                                                    : 0;
        if (presenting_.shownFor - closableSince >= b.autoCloseAfter) Close();
    }
}

int LocalAdService::AddAppStateListener(AppStateListener listener) {
    const int token = nextToken_++;
    appStateListeners_.emplace_back(token, std::move(listener));
    return token;
}

void LocalAdService::RemoveAppStateListener(int token) {
    std::erase_if(appStateListeners_, [token](const auto& e) { return e.first == token; });
}

void LocalAdService::NotifyAppState(AppState state) {
    // Because of the copy, a listener removed during this pass is still called in it, and one
    // added waits for the next change.
    const auto listeners = appStateListeners_;  // a listener may remove itself
    for (const auto& [token, listener] : listeners)
        if (listener) listener(state);
}

}  // namespace twofold::services
