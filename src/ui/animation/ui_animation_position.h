#pragma once
// Moves an anchored position, in unscaled time. Deactivating the object stops the move where it is.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "ui/animation/ui_animation.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationPosition : public UIAnimationOfTransform<engine::Vector2> {
  public:
    engine::TweenHandle tween;  // the running move

    void DoAnimation(bool skipDuration) override;
    void OnDisable() override;

  protected:
    void Apply(engine::Transform& t, const engine::Vector2& value) override { t.SetAnchoredPosition(value); }
};

}  // namespace Kelvor::UI

}  // namespace twofold
