#pragma once
// Our stand-in for an in-app review service. A request answers with review information after a
// short latency; launching it shows a small rating sheet over the game, unless the service
// declines (a quota: at most once per period), in which case the launch succeeds without a sheet,
// as the real service does. Answers come on the service's event thread. The quota's state belongs
// to the service (a file in the data folder), not to the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "services/common/event_thread.h"

namespace twofold::services {

struct ReviewSettings {
    double quotaSeconds = 7 * 24 * 3600.0;  // at most one sheet per period
    double latency = 0.3;
    bool requestFailure = false;  // every request fails (tests, demos)
    std::string stateFile;        // where the quota is kept; empty: memory only
};
ReviewSettings LoadReviewSettings(const std::string& path);

struct ReviewInfo {
    uint64_t id = 0;
};

class ReviewService : public engine::Component {
  public:
    ReviewSettings settings;

    static ReviewService* Current();

    // `done(info, error)`: an empty error means success. Raised on the event thread.
    void RequestReviewFlow(std::function<void(ReviewInfo, std::string)> done);
    // `done(error)` once the sheet is closed (or at once when declined).
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(std::string)> done);

    bool sheetShown() const;
    int stars() const { return stars_; }
    // The user on the sheet: picks stars (1-5), then closes it.
    void PickStars(int stars);
    void CloseSheet();

    void Awake() override;
    void OnDestroy() override;

  private:
    void BuildSheet();
    void ShowStars();
    int64_t LastShown() const;
    void StoreShown(int64_t when);

    std::unique_ptr<EventThread> events_;
    engine::Ref<engine::GameObject> sheet_;
    engine::Ref<engine::Image> starImages_[5];
    std::function<void(std::string)> pending_;
    uint64_t nextInfo_ = 1;
    int stars_ = 0;
    int64_t lastShownMemory_ = 0;
};

// The sheet's canvas above every other canvas, with the service on it.
ReviewService* BuildReviewService(ReviewSettings settings);

}  // namespace twofold::services
