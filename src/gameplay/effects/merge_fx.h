#pragma once
// The short directional flash played where blocks merge: a streak that shoots from the side of the
// absorbed block into the result, and a soft ring. Recycled through its pool (FxManager).
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace twofold {

class MergeFx : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> effectSprite;  // tinted by the caller
    engine::Ref<engine::SpriteRenderer> ring;
    float animationDuration = 0.4f;
    // The animation's speed factor ("speedMulti"): the animation lasts animationDuration / speedMulti.
    float speedMulti = 1;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Disable();

    float progress() const { return progress_; }

  private:
    void Apply(float p);
    float progress_ = 0;
    engine::TweenHandle anim_;
    engine::TweenHandle disable_;
};

engine::ObjectTemplate MakeMergeFxTemplate();

}  // namespace twofold
