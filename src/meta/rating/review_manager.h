#pragma once
// Asks the review service for its rating sheet once the player has played enough (RatePassive),
// at once when the player presses the rate button (RateOnRequest, which always answers: the sheet
// or a toast saying why not), and offers an active path that opens the store page and records that
// the player rated (RateActive). Static entry points do nothing without an instance.
#include <string>

#include "base/services/base_singleton.h"
#include "engine/canvas/selectable.h"
#include "engine/routine/coroutine.h"
#include "locale/message.h"

namespace twofold {

class ReviewManager : public BaseSingleton<ReviewManager> {
  public:
    static inline const std::string KEY_RATE = "key-rate-";
    static bool isRate();
    static void SetIsRate(int value);

    // Nothing at level 1 or below with less than 240 s of play; otherwise the review flow.
    static void RatePassive();
    static void RateActive(bool isnavigate);
    // The player asked: the sheet now, whatever the play time, or a toast (already rated, shown
    // lately, not available).
    static void RateOnRequest();
    void StartReviewFlow(bool asked = false);

    static inline const std::string kAlreadyRated =
        locale::Mark("You have rated Twofold already. Thank you!");
    static inline const std::string kShownLately =
        locale::Mark("You saw the rating sheet lately. Please try again later.");
    static inline const std::string kUnavailable = locale::Mark("Rating is not available right now.");

    int passiveRequests = 0;  // review flows started (tests)
    bool flowRunning() const { return running_; }

  private:
    engine::Routine ReviewFlow(bool asked);
    bool running_ = false;
};

// The main menu's rate button: the review flow the player asked for.
class UIRateButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    void Awake() override;
};

// Opens the privacy policy.
class UIPolicyButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    void Awake() override;
};

class OpenPolicy : public engine::Component {
  public:
    void OpenURL();
};

class RateUs : public engine::Component {
  public:
    void Rate() {}
};

}  // namespace twofold
