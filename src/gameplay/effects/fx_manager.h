#pragma once
// Plays the board's merge and break effects. Their objects come from the scene's pools
// (PoolManager): a chain of merges or a row of broken blocks reuses idle effects instead of
// building new ones, and each effect goes back to its pool when it has played.
#include "base/services/base_singleton.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "pool/pool_template.h"

namespace twofold {

class FxManager : public Singleton<FxManager> {
  public:
    engine::ObjectTemplate mergeFxTemplate;  // MakeMergeFxTemplate() when empty
    engine::ObjectTemplate breakFxTemplate;  // MakeBreakFxTemplate() when empty

    // An effect at `position` rotated by `angle` degrees, tinted `start`, playing over `duration`
    // seconds. Returns its sprite so the caller can keep recolouring it; null without a manager.
    static engine::SpriteRenderer* EmitMergeFx(engine::Vector3 position, float angle, engine::Color start,
                                               engine::Color target, float duration);
    // A burst of shards at `position` in `tint`; each call plays one of its own.
    static void EmitBreakFx(engine::Vector3 position, engine::Color tint);
    // An effect that has played: back to its pool (or destroyed when the scene keeps no pools).
    static void Recycle(engine::Component* effect);

    // Effects built so far (parked or playing), for tests and the soak check.
    int createdCount() const { return created_; }

    void Awake() override;

  private:
    engine::GameObject* Take(const Kelvor::Extensions::PoolTemplate& pool);
    Kelvor::Extensions::PoolTemplate Pooled(const char* name, engine::ObjectTemplate build);
    Kelvor::Extensions::PoolTemplate mergePool_, breakPool_;
    int created_ = 0;
};

}  // namespace twofold
