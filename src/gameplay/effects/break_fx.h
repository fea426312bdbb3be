#pragma once
// The burst of shards played where a block is destroyed (smash, range clean-up); it goes back to
// its pool (FxManager) when it has played.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace twofold {

class BreakFx : public engine::Component {
  public:
    engine::Color color = engine::Color(1, 1, 1, 1);
    float duration = 0.45f;
    int shardCount = 10;

    // Moves the effect to `position` and plays it from the start.
    void Play(engine::Vector3 position, engine::Color tint);
    int playCount() const { return plays_; }

    void Awake() override;
    void Update() override;

  private:
    void Apply(float progress);
    struct Shard {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Vector2 velocity;
    };
    std::vector<Shard> shards_;
    float elapsed_ = 0;
    bool playing_ = false;
    int plays_ = 0;
};

engine::ObjectTemplate MakeBreakFxTemplate();

}  // namespace twofold
