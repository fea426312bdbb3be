/*
 * Hands out merge effects from a queue of idle ones and makes a new one from the template only
 * when none is left. An effect leaves the queue in Emit and comes back through RecycleMergeFx, so
 * one that is playing is not in the queue.
 */
#include "gameplay/effects/fx_manager.h"

#include "gameplay/effects/merge_fx.h"

namespace twofold {

void FxManager::Awake() {
    Singleton<FxManager>::Awake();
    MergeFxPool.clear();
    if (!mergeFxTemplate) mergeFxTemplate = MakeMergeFxTemplate();
}

engine::SpriteRenderer* FxManager::EmitMergeFx(engine::Vector3 position, float angle, engine::Color start,
                                               engine::Color /*target*/, float duration) {
    FxManager* self = Instance();
    return self ? self->Emit(position, angle, start, duration) : nullptr;
}

engine::SpriteRenderer* FxManager::Emit(engine::Vector3 position, float angle, engine::Color start,
                                        float duration) {
    MergeFx* fx = nullptr;
    // An idle effect may have been destroyed meanwhile; its reference then gives null and is
    // dropped.
    while (!fx && !MergeFxPool.empty()) {
        fx = MergeFxPool.front().Get();
        MergeFxPool.pop_front();
    }
    if (!fx) {
        if (!mergeFxTemplate) mergeFxTemplate = MakeMergeFxTemplate();
        engine::GameObject* go = engine::Instantiate(mergeFxTemplate, transform());
        go->SetActive(false);
        fx = go->GetComponent<MergeFx>();
        if (!fx) return nullptr;
        fx->manager = this;
        ++created_;
    }
    fx->transform()->SetPosition(position);
    // Scales the animation to fit the asked time: a 0.5 second animation over 0.25 seconds runs at
    // speed 2.
    fx->speedMulti = duration > 0 ? fx->animationDuration / duration : 1;
    fx->transform()->SetLocalRotation(angle);
    fx->gameObject()->SetActive(true);
    engine::SpriteRenderer* sprite = fx->effectSprite.Get();
    if (sprite) sprite->color = start;
    return sprite;
}

void FxManager::RecycleMergeFx(MergeFx* effect) {
    FxManager* self = Instance();
    if (!self || !effect) return;
    // An effect queued twice would be handed to two merges at once.
    for (const auto& idle : self->MergeFxPool)
        if (idle.Get() == effect) return;  // already parked
    self->MergeFxPool.push_back(effect);
}

}  // namespace twofold
