#pragma once
// Fades the alpha of a canvas group or of an image, in unscaled time.
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/object.h"
#include "ui/animation/ui_animation.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationFade : public UIAnimation<float> {
  public:
    enum class FadeObject : int32_t { CanvasGroup = 0, Image = 1 };

    FadeObject type = FadeObject::CanvasGroup;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // own one when empty
    engine::Ref<engine::Image> image;              // own one when empty

    void DoInit() override;
    void DoAnimation(bool skipDuration) override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
