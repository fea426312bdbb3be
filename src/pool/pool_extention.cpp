/*
 * Forwards pool calls to the scene's PoolManager and settles what happens when there is none.
 * Creating then falls back to building the object directly and disposing falls back to destroying
 * it, while the calls that act on a whole pool log an error and do nothing. The manager is looked
 * up again on each call, so no state is kept here.
 */
#include "pool/pool_extention.h"

#include "engine/core/component.h"
#include "engine/log/log.h"

namespace Kelvor::Extensions {

namespace {
PoolManager* RequireManager(const char* operation) {
    PoolManager* m = PoolManager::Instance();
    if (!m)
        engine::Debug::LogError(std::string("PoolExtention.") + operation +
                                ": the scene has no PoolManager. Add one to the scene.");
    return m;
}
}  // namespace

bool PoolExtention::AddPool(const PoolTemplate& obj, int amount) {
    PoolManager* m = PoolManager::Instance();
    if (!m) return false;
    // The manager may still refuse, for a null template or one already pooled. True therefore
    // means only that a manager was there to ask.
    m->AddPool(obj, amount, false);
    return true;
}

engine::GameObject* PoolExtention::CreateObject(const PoolTemplate& obj, engine::Transform* parent,
                                                bool isActive) {
    if (PoolManager* m = PoolManager::Instance()) return m->Create(obj, parent, isActive);
    if (!obj || !obj->build) {
        engine::Debug::LogError("Object:  null! Create False");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(obj->build, nullptr);
    if (!go) return nullptr;
    go->SetActive(isActive);
    if (parent) go->transform()->SetParent(parent, /*worldPositionStays=*/true);
    return go;
}

void PoolExtention::GCObject(engine::Object* obj) {
    if (PoolManager* m = PoolManager::Instance()) {
        m->GCObject(obj, false);
        return;
    }
    // A component is resolved to its owner first, so the whole game object is destroyed and not
    // just the component. Null, or an object that is neither kind, is left alone.
    if (engine::GameObject* go = GetGameObject(obj)) engine::Destroy(go);
}

void PoolExtention::GCAllObject(const PoolTemplate& obj) {
    if (PoolManager* m = RequireManager("GCAllObject")) m->GCAllObject(obj);
}

void PoolExtention::GCAllObject(engine::Object* instance) {
    if (PoolManager* m = RequireManager("GCAllObject")) m->GCAllObject(instance);
}

void PoolExtention::RemovePool(const PoolTemplate& obj, int /*amount*/) {
    if (PoolManager* m = RequireManager("RemovePool")) m->RemovePool(obj);
}

void PoolExtention::RemovePool(engine::Object* instance, int /*amount*/) {
    if (PoolManager* m = RequireManager("RemovePool")) m->RemovePool(instance);
}

engine::GameObject* PoolExtention::GetGameObject(engine::Object* obj) {
    if (!obj) return nullptr;
    if (auto* go = dynamic_cast<engine::GameObject*>(obj)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(obj)) return c->gameObject();
    return nullptr;
}

}  // namespace Kelvor::Extensions
