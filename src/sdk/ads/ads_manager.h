#pragma once
// The ad placements service as the game calls it. Every entry point is static and does nothing when
// the scene has no ads manager, so gameplay code can ask for adverts whether or not an ad network is
// connected. The placements themselves (loading, pacing, rewarded videos) live with the instance.
#include <functional>
#include <string>

#include "base/services/base_singleton.h"

namespace twofold {

class AdsManager : public BaseSingleton<AdsManager> {
  public:
    // Asks for an interstitial advert (the manager paces them).
    static void ShowInterstitalAd();
    // A rewarded video: onComplete after the reward is earned, onFailed with a reason otherwise.
    // Without a manager the video fails at once with "Unable to load video!".
    static void ShowVideo(std::function<void()> onComplete, std::function<void(std::string)> onFailed);

    // How many interstitials were asked for; the placements read and reset it.
    int interstitialRequests = 0;
    int videoRequests = 0;
};

}  // namespace twofold
