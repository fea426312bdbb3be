#include "meta/rating/review_manager.h"

#include <memory>

#include "data/user_statistics.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/prefs/player_prefs.h"
#include "flow/startup/store_page.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/analytics/analytic_manager.h"
#include "services/review/review_service.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {

constexpr float kPassivePlaySeconds = 240;

// An answer of the service's thread, waited for on the main thread.
template <class T>
struct Answer {
    // Only the flag is atomic. The callback writes `value` first and `done` last, and the
    // coroutine reads `value` only after seeing `done`, so this order must stay.
    std::atomic<bool> done{false};
    T value{};
};

}  // namespace

bool ReviewManager::isRate() {
    return engine::PlayerPrefs::GetInt(KEY_RATE, 0) > 0;
}
void ReviewManager::SetIsRate(int value) {
    engine::PlayerPrefs::SetInt(KEY_RATE, value);
}

void ReviewManager::RatePassive() {
    // TimePlay brings the accumulated play time up to date.
    if (UserStatistics::Level() <= 1 && UserStatistics::GetTimePlay() < kPassivePlaySeconds) return;
    if (ReviewManager* r = Instance()) r->StartReviewFlow();
}

void ReviewManager::RateActive(bool isnavigate) {
    if (isnavigate) {
        const std::string address = StorePage::Address(engine::Application::identifier());
        // Without a store address nothing opens, but the rating is still logged and stored.
        if (!address.empty()) engine::Application::OpenURL(address);
    }
    AnalyticManager::Log("Rate");
    SetIsRate(1);
}

void ReviewManager::RateOnRequest() {
    if (isRate()) {
        Kelvor::UI::UIManager::ShowToast(locale::Msg(kAlreadyRated), ToastType::Normal, 3);
        return;
    }
    if (ReviewManager* r = Instance()) r->StartReviewFlow(/*asked=*/true);
}

void ReviewManager::StartReviewFlow(bool asked) {
    if (running_) return;  // the sheet is on its way or on screen
    ++passiveRequests;
    running_ = true;
    StartCoroutine(ReviewFlow(asked));
}

engine::Routine ReviewManager::ReviewFlow(bool asked) {
    // A flow the player asked for says why it ends without a sheet; a passive one stays quiet.
    const auto tell = [asked](const std::string& why) {
        if (asked) Kelvor::UI::UIManager::ShowToast(locale::Msg(why), ToastType::Warning, 3);
    };
    services::ReviewService* service = services::ReviewService::Current();
    if (!service) {
        tell(kUnavailable);
        running_ = false;
        co_return;
    }
    struct Info {
        services::ReviewInfo info;
        std::string error;
    };
    auto requested = std::make_shared<Answer<Info>>();
    service->RequestReviewFlow([requested](services::ReviewInfo info, std::string error) {
        requested->value = {info, error};
        requested->done = true;
    });
    {
        const engine::WaitUntil answered([requested] { return requested->done.load(); });
        co_await answered;
    }
    if (!requested->value.error.empty()) {  // errors of the service end a passive flow silently
        tell(kUnavailable);
        running_ = false;
        co_return;
    }
    {
        const engine::NextFrame frame;
        co_await frame;
    }
    service = services::ReviewService::Current();
    if (!service) {
        tell(kUnavailable);
        running_ = false;
        co_return;
    }
    auto launched = std::make_shared<Answer<std::string>>();
    service->LaunchReviewFlow(requested->value.info, [launched](std::string error) {
        launched->value = error;
        launched->done = true;
    });
    // The service declines within its quota without a word; the sheet shows at once otherwise.
    if (!service->sheetShown()) tell(kShownLately);
    {
        const engine::WaitUntil answered([launched] { return launched->done.load(); });
        co_await answered;
    }
    if (launched->value.empty()) {
        const engine::NextFrame frame;
        co_await frame;
    }
    running_ = false;
}

void UIRateButton::Awake() {
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->onClick.Add([] { ReviewManager::RateOnRequest(); });
}

void UIPolicyButton::Awake() {
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->onClick.Add([] { AdsManager::OpenPolicy(); });
}

void OpenPolicy::OpenURL() {
    AdsManager::OpenPolicy();
}

}  // namespace twofold
