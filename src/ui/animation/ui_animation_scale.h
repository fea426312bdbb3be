#pragma once
// Scales a transform from the start to the target scale, in unscaled time. Under reduced motion a
// show lands on its target at once and a hide leaves the scale as it is.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "ui/animation/ui_animation.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationScale : public UIAnimationOfTransform<engine::Vector3> {
  public:
    void DoAnimation(bool skipDuration) override;

  protected:
    void Apply(engine::Transform& t, const engine::Vector3& value) override { t.SetLocalScale(value); }
};

}  // namespace Kelvor::UI

}  // namespace twofold
