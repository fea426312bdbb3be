#pragma once
// The "+" beside a coin counter: offers a video for coins, then plays the rewarded video for
// `reward` coins behind the waiting overlay, which goes when the video is over.
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"

namespace twofold {

class UIButtonGetCoinByAds : public engine::Component {
  public:
    engine::Ref<engine::Button> button;  // the button on the same object when empty
    int reward = 100;

    void Awake() override;
    void OnDestroy() override;

    void OpenOffer();
    void WatchVideo();

  private:
    engine::Delegate<void()> click_;
};

}  // namespace twofold
