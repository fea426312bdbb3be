#pragma once
// Holds the idle merge effects, so a chain of merges reuses scene objects instead of making new ones.
#include <deque>

#include "base/services/base_singleton.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"

namespace twofold {

class MergeFx;

class FxManager : public Singleton<FxManager> {
  public:
    std::deque<engine::Ref<MergeFx>> MergeFxPool;
    engine::ObjectTemplate mergeFxTemplate;

    // An effect at `position` rotated by `angle` degrees, tinted `start`, playing over `duration`
    // seconds. Returns its sprite so the caller can keep recolouring it; null without a manager.
    static engine::SpriteRenderer* EmitMergeFx(engine::Vector3 position, float angle, engine::Color start,
                                               engine::Color target, float duration);
    static void RecycleMergeFx(MergeFx* effect);

    // Effects made so far (pooled or playing), for tests and the soak check.
    int createdCount() const { return created_; }

    void Awake() override;

  private:
    engine::SpriteRenderer* Emit(engine::Vector3 position, float angle, engine::Color start, float duration);
    int created_ = 0;
};

}  // namespace twofold
