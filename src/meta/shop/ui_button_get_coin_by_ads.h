#pragma once
// The "+" beside a coin counter: offers a video for coins, then plays a rewarded video behind the
// waiting overlay and pays `reward` coins when the video has paid out.
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"

namespace twofold {

class UIButtonGetCoinByAds : public engine::Component {
  public:
    engine::Ref<engine::Button> button;  // the button on the same object when empty
    int reward = 100;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OpenOffer();
    void WatchVideo();

  private:
    void EndWaiting();
    bool waiting_ = false;     // the waiting overlay is up for our video
    bool sawShowing_ = false;  // the video reached the screen
    engine::Delegate<void()> click_;
};

}  // namespace twofold
