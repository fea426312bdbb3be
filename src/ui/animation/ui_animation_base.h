#pragma once
// The timer animation: changes nothing on screen, only tells `onDone` after `duration` seconds of
// unscaled time (so it runs while the game is paused). The screen object times its show and hide
// completion with these.
#include "ui/animation/ui_animation_component.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationBase : public UIAnimationComponent {
  public:
    void DoInit() override {}
    // The delay runs in every case; `skipDuration` is deliberately not looked at.
    void DoAnimation(bool skipDuration) override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
