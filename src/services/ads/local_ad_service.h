#pragma once
// The local ad service: our stand-in for a mobile ad network. It serves house ads (Twofold's own
// themes and tips) in four formats, answers loads after a latency, lets loaded ads expire, and
// raises every event on its own event thread, as a real SDK does. What appears on screen is drawn
// by HouseAdOverlay; the person in front of it closes ads through UserClose (the close button, the
// `ad close` script command). Failures are switched on by AdServiceSettings.
//
//   AdEvents events;
//   events.loaded = [](std::string response) { ... };   // on the service's thread
//   AdId id = service.Load(AdFormat::Rewarded, unitId, keyword, events);
//   if (service.CanShow(id)) service.Show(id);
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/time/clock.h"
#include "services/ads/ad_service_settings.h"
#include "services/common/event_thread.h"

namespace twofold::services {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
const char* AdFormatName(AdFormat format);

// Raised on the service's event thread; empty ones are skipped.
struct AdEvents {
    std::function<void(std::string response)> loaded;
    std::function<void(std::string error)> loadFailed;
    std::function<void(int64_t micros, std::string currency)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(std::string error)> failedToShow;
    std::function<void(std::string type, double amount)> earned;
};

using AdId = uint64_t;  // 0: none

// What a full-screen ad on screen looks like now (main thread).
struct AdPresentation {
    AdId id = 0;
    AdFormat format = AdFormat::Interstitial;
    int theme = 0;          // which house ad
    double shownFor = 0;    // seconds on screen
    double rewardLeft = 0;  // rewarded: seconds until the reward
    bool rewardEarned = false;
    bool canClose = false;  // the close button is offered
};

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

class LocalAdService {
  public:
    LocalAdService(AdServiceSettings settings, engine::Clock& clock);
    ~LocalAdService();
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    // The service the adapters use: the one the scene's overlay runs, or none.
    static LocalAdService* Current();
    static void SetCurrent(LocalAdService* service);

    // Completes on the event thread after the service's start-up time.
    void Initialize(std::function<void()> done);
    AdId Load(AdFormat format, const std::string& unitId, const std::string& keyword, AdEvents events);
    bool CanShow(AdId id) const;
    void Show(AdId id);
    void Destroy(AdId id);
    void SetBannerVisible(AdId id, bool visible);
    void ClickBanner();

    // The user: closes the full-screen ad on screen. False (with the reason) when none can be
    // closed now.
    bool UserClose(std::string* why = nullptr);
    void UserClickAd();

    // Main thread, once per frame: the on-screen timers (countdown, close button, early close).
    void Tick(double unscaledDelta);

    const AdPresentation* presentation() const { return presenting_.id ? &presenting_ : nullptr; }
    bool bannerVisible() const;
    int bannerTheme() const { return bannerTheme_; }
    const AdServiceSettings& settings() const { return settings_; }
    // Ads loading, loaded or shown and not yet destroyed.
    std::size_t heldAdCount() const;
    void ReplaceSettings(AdServiceSettings settings);

    // The application-state notifier: foreground and background, on the main thread.
    using AppStateListener = std::function<void(AppState)>;
    int AddAppStateListener(AppStateListener listener);
    void RemoveAppStateListener(int token);
    void NotifyAppState(AppState state);

    // Stops the event thread (before the clock goes away).
    void Shutdown();

  private:
    struct Ad {
        AdFormat format;
        std::string unitId;
        AdEvents events;
        bool loaded = false;
        bool used = false;
        double loadedAt = 0;
        bool visible = false;     // banner
        bool impression = false;  // banner: counted once per load
        int theme = 0;
    };
    void Raise(double delay, std::function<void()> work);
    Ad* Find(AdId id);
    const Ad* Find(AdId id) const;
    void Close();

    AdServiceSettings settings_;
    engine::Clock& clock_;
    // Ads are touched by the main thread (load, show) and the event thread (load answers).
    mutable std::mutex mutex_;
    std::map<AdId, Ad> ads_;
    AdId nextId_ = 1;
    std::mt19937 random_;
    AdPresentation presenting_;
    int bannerTheme_ = 0;
    int nextTheme_ = 0;
    std::vector<std::pair<int, AppStateListener>> appStateListeners_;
    int nextToken_ = 1;
    std::unique_ptr<EventThread> events_;
};

}  // namespace twofold::services
