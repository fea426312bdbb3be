#pragma once
// Tweens the colour of a text element. Unlike the other screen animations it follows the game's
// time scale.
#include "engine/canvas/graphic.h"
#include "engine/core/object.h"
#include "ui/animation/ui_animation.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationTMTextColor : public UIAnimation<engine::Color> {
  public:
    engine::Ref<engine::Text> text;  // own when empty

    void DoInit() override;
    void DoAnimation(bool skipDuration) override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
