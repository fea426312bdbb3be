/*
 * Animates the merge flash from activation to its return to the pool. OnEnable starts a tween that
 * feeds Apply, which sets the shapes, and a delayed call that ends in Disable. LateUpdate sets the
 * transparency from progress_, the value both sides share.
 */
#include "gameplay/effects/merge_fx.h"

#include "engine/tween/reduced_motion.h"
#include "engine/tween/tween.h"
#include "gameplay/effects/fx_manager.h"

namespace twofold {

namespace {
constexpr float kStreakFrom = -0.62f;  // local y where the streak starts (the absorbed side)
constexpr float kStreakTo = -0.05f;
constexpr float kStillShape = 0.6f;  // how far along a still effect is drawn
}  // namespace

void MergeFx::OnEnable() {
    progress_ = 0;
    Apply(0);
    const float speed = speedMulti > 0 ? speedMulti : 1;
    // The tween callbacks hold a checked reference, so one that fires after the effect is
    // destroyed does nothing.
    engine::Ref<MergeFx> self(this);
    anim_ = engine::tween::DOValue(0, 1, animationDuration / speed,
                                   [self](float p) {
                                       if (auto* s = self.Get()) s->Apply(p);
                                   })
                .SetEase(engine::Ease::OutCubic)
                .SetTarget(this);
    disable_ = engine::tween::DelayedCall(animationDuration, [self] {
                   if (auto* s = self.Get()) s->Disable();
               }).SetTarget(this);
}

// Stops both timers, so one left from an earlier play cannot move or recycle the effect after it
// is reused.
void MergeFx::OnDisable() {
    anim_.Kill();
    disable_.Kill();
}

void MergeFx::Apply(float p) {
    // Stored before p is replaced below, so the fade still runs its full course under reduced
    // motion.
    progress_ = p;
    // Under reduced motion the streak and the ring keep one shape and only fade.
    if (engine::tween::ReducedMotion()) p = kStillShape;
    if (auto* streak = effectSprite.Get()) {
        auto* tr = streak->transform();
        tr->SetLocalPosition({0, engine::Lerp(kStreakFrom, kStreakTo, p), 0});
        // The streak shrinks as it travels: halfway, at p = 0.5, it is 0.35 wide and 0.335 long,
        // at y = -0.335.
        const float len = engine::Lerp(0.55f, 0.12f, p);
        streak->size = {engine::Lerp(0.5f, 0.2f, p), len};
    }
    if (auto* r = ring.Get()) {
        const float d = engine::Lerp(0.7f, 1.45f, p);
        r->size = {d, d};
        r->cornerRadius = d * 0.5f;  // a disc
    }
}

void MergeFx::LateUpdate() {
    // The caller recolours the streak during the merge; the fade rides on top of its colour.
    const float fade = 1 - progress_;
    // Alpha is overwritten every frame, so only the red, green and blue of a caller's colour last.
    if (auto* streak = effectSprite.Get()) streak->color.a = 0.95f * fade;
    if (auto* r = ring.Get()) {
        // The ring takes the streak's colour mixed half with white: a red of 0.2 becomes 0.6.
        const engine::Color c = effectSprite ? effectSprite->color : engine::Color::White();
        r->color = engine::Color(0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 0.6f * fade);
    }
}

void MergeFx::Disable() {
    // Deactivating runs OnDisable, so the timers are stopped before the object is parked.
    gameObject()->SetActive(false);
    FxManager::Recycle(this);
}

engine::ObjectTemplate MakeMergeFxTemplate() {
    return [](engine::Transform* parent) -> engine::GameObject* {
        using engine::GameObject;
        GameObject* root = GameObject::Create("MergeFx", parent);
        auto* fx = root->AddComponent<MergeFx>();
        GameObject* ringGo = GameObject::Create("ring", root->transform());
        auto* ring = ringGo->AddComponent<engine::SpriteRenderer>();
        ring->shape = engine::ImageShape::RoundedRectangle;
        ring->sortingOrder = 5;
        GameObject* streakGo = GameObject::Create("streak", root->transform());
        auto* streak = streakGo->AddComponent<engine::SpriteRenderer>();
        streak->shape = engine::ImageShape::RoundedRectangle;
        streak->cornerRadius = 0.08f;
        streak->sortingOrder = 6;
        fx->effectSprite = streak;
        fx->ring = ring;
        return root;
    };
}

}  // namespace twofold
