/*
 * Hands out merge and break effects from two pools and takes them back. An Emit call takes a
 * parked or new object through Take, sets it up and activates it; the effect times itself and
 * calls Recycle at its end. The static calls go through the singleton, and without one the Emit
 * calls do nothing.
 */
#include "gameplay/effects/fx_manager.h"

#include "gameplay/effects/break_fx.h"
#include "gameplay/effects/merge_fx.h"
#include "pool/pool_extension.h"

namespace twofold {

using Kelvor::Extensions::PoolManager;
using Kelvor::Extensions::PoolTemplate;

void FxManager::Awake() {
    Singleton<FxManager>::Awake();
    if (!mergeFxTemplate) mergeFxTemplate = MakeMergeFxTemplate();
    if (!breakFxTemplate) breakFxTemplate = MakeBreakFxTemplate();
    mergePool_ = Pooled("MergeFx", mergeFxTemplate);
    breakPool_ = Pooled("BreakFx", breakFxTemplate);
}

PoolTemplate FxManager::Pooled(const char* name, engine::ObjectTemplate build) {
    // Built under this manager, so an effect lives in the board's space like the blocks it marks.
    engine::Ref<FxManager> self(this);
    // The pool may call this builder later, so it holds a checked reference to the manager and
    // builds nothing once that is gone.
    PoolTemplate pool =
        Kelvor::Extensions::MakePoolTemplate(name, [self, build](engine::Transform*) -> engine::GameObject* {
            FxManager* m = self.Get();
            if (!m) return nullptr;
            engine::GameObject* go = engine::Instantiate(build, m->transform());
            if (go) ++m->created_;
            return go;
        });
    return pool;
}

engine::GameObject* FxManager::Take(const PoolTemplate& pool) {
    // The pool is registered on first use, and again whenever the present PoolManager does not
    // know it.
    if (PoolManager* pools = PoolManager::Instance(); pools && !pools->FindPool(pool))
        pools->AddPool(pool, 0, false);
    engine::GameObject* go = PoolExtension::Create(pool, /*isActive=*/false);
    // A parked effect waits under the pool manager: back under this one, as it was built.
    if (go && go->transform()->parent() != transform()) go->transform()->SetParent(transform(), false);
    return go;
}

engine::SpriteRenderer* FxManager::EmitMergeFx(engine::Vector3 position, float angle, engine::Color start,
                                               engine::Color /*target*/, float duration) {
    FxManager* self = Instance();
    engine::GameObject* go = self ? self->Take(self->mergePool_) : nullptr;
    MergeFx* fx = go ? go->GetComponent<MergeFx>() : nullptr;
    if (!fx) return nullptr;
    fx->transform()->SetPosition(position);
    // MergeFx divides its own length by this factor: 0.4 s asked to play in 0.2 s gives 2, and 0.4
    // / 2 is 0.2 again.
    fx->speedMulti = duration > 0 ? fx->animationDuration / duration : 1;
    fx->transform()->SetLocalRotation(angle);
    // Activated only now, because MergeFx::OnEnable reads speedMulti when it starts the animation.
    go->SetActive(true);
    engine::SpriteRenderer* sprite = fx->effectSprite.Get();
    if (sprite) sprite->color = start;
    return sprite;
}

void FxManager::EmitBreakFx(engine::Vector3 position, engine::Color tint) {
    FxManager* self = Instance();
    engine::GameObject* go = self ? self->Take(self->breakPool_) : nullptr;
    BreakFx* fx = go ? go->GetComponent<BreakFx>() : nullptr;
    if (!fx) return;
    go->SetActive(true);
    fx->Play(position, tint);
}

void FxManager::Recycle(engine::Component* effect) {
    if (!effect) return;
    // Given back twice (a test, or an effect disabled while parked): the parked one stays.
    if (PoolManager* pools = PoolManager::Instance(); pools && !pools->FindPoolOf(effect)) return;
    PoolExtension::GCObject(effect);
}

}  // namespace twofold
