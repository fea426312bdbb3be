#pragma once
// Moves an anchored position, in unscaled time. Deactivating the object stops the move where it is.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "ui/animation/ui_animation.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationPosition : public UIAnimation<engine::Vector2> {
  public:
    engine::Ref<engine::Transform> mRectTransform;  // own when empty
    engine::Ease ease = engine::Ease::Unset;
    engine::TweenHandle tween;  // the running move

    void DoInit() override;
    void DoAnimation(bool skipDuration) override;
    void OnDisable() override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
