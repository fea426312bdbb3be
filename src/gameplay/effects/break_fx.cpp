#include "gameplay/effects/break_fx.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/reduced_motion.h"
#include "gameplay/effects/fx_manager.h"

namespace twofold {

void BreakFx::Awake() {
    for (int i = 0; i < shardCount; ++i) {
        engine::GameObject* go = engine::GameObject::Create("shard", transform());
        auto* s = go->AddComponent<engine::SpriteRenderer>();
        s->shape = i % 3 == 0 ? engine::ImageShape::Circle : engine::ImageShape::RoundedRectangle;
        s->cornerRadius = 0.03f;
        s->sortingOrder = 7;
        go->SetActive(false);
        // Fixed spread, so the burst looks the same every time and needs no random numbers.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.37f) / static_cast<float>(shardCount);
        // Five speeds from 2.4 to 3.7 in mixed order, starting 2.4, 3.05, 3.7, so neighbouring
        // shards do not fly out as an even ring.
        const float speed = 2.4f + 1.3f * static_cast<float>((i * 7) % 5) / 4.0f;
        shards_.push_back({s, {std::cos(angle) * speed, std::sin(angle) * speed + 1.2f}});
    }
}

void BreakFx::Play(engine::Vector3 position, engine::Color tint) {
    transform()->SetPosition({position.x, position.y, position.z - 0.1f});
    color = tint;
    elapsed_ = 0;
    playing_ = true;
    ++plays_;
    for (auto& shard : shards_)
        if (auto* s = shard.sprite.Get()) s->gameObject()->SetActive(true);
    // Drawn as they start before the first update moves them: a fresh burst's shards would
    // otherwise show for one frame at their built size and colour.
    Apply(0);
}

void BreakFx::Apply(float p) {
    for (auto& shard : shards_) {
        auto* s = shard.sprite.Get();
        if (!s) continue;
        if (p >= 1) {
            s->gameObject()->SetActive(false);
            continue;
        }
        // Under reduced motion the shards do not fly: they shrink and fade where the block was.
        const float t = engine::tween::ReducedMotion() ? 0 : elapsed_;
        s->transform()->SetLocalPosition({shard.velocity.x * t, shard.velocity.y * t - 4.5f * t * t, 0});
        const float size = 0.2f * (1 - p) + 0.04f;
        s->size = {size, size};
        s->color = color.WithAlpha(1 - p * p);
    }
}

void BreakFx::Update() {
    if (!playing_) return;
    elapsed_ += engine::Time::deltaTime();
    const float p = duration > 0 ? elapsed_ / duration : 1;
    Apply(p);
    if (p >= 1) {
        playing_ = false;
        FxManager::Recycle(this);
    }
}

engine::ObjectTemplate MakeBreakFxTemplate() {
    return [](engine::Transform* parent) -> engine::GameObject* {
        engine::GameObject* go = engine::GameObject::Create("breakFx", parent);
        go->AddComponent<BreakFx>();
        return go;
    };
}

}  // namespace twofold
