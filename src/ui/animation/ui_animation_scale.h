#pragma once
// Scales a transform from the start to the target scale, in unscaled time.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "ui/animation/ui_animation.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationScale : public UIAnimation<engine::Vector3> {
  public:
    engine::Ref<engine::Transform> mRectTransform;  // own when empty
    engine::Ease ease = engine::Ease::Unset;        // the library's default unless set

    void DoInit() override;
    void DoAnimation(bool skipDuration) override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
