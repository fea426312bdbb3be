#pragma once
// The in-app rating prompt as the game calls it; static entry points do nothing without an instance.
#include "base/services/base_singleton.h"

namespace twofold {

class ReviewManager : public BaseSingleton<ReviewManager> {
  public:
    // Asks for the rating prompt when the player has played enough (the instance decides).
    static void RatePassive();
    int passiveRequests = 0;
};

}  // namespace twofold
