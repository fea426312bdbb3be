/*
 * Passes pool requests on to the scene's PoolManager and decides what happens without one.
 * Creating and giving back objects then fall back to plain Instantiate and Destroy, AddPool just
 * returns false, and the remaining requests log an error and do nothing.
 */
#include "pool/pool_extension.h"

#include "engine/core/component.h"
#include "engine/log/log.h"

namespace twofold {

namespace Kelvor::Extensions {

namespace {
// For requests that have no fallback: a null result has already been logged, so callers simply
// skip the work.
PoolManager* RequireManager(const char* operation) {
    PoolManager* m = PoolManager::Instance();
    if (!m)
        engine::Debug::LogError(std::string("PoolExtension.") + operation +
                                ": the scene has no PoolManager. Add one to the scene.");
    return m;
}
}  // namespace

// True means that a manager took the request, not that objects were made.
bool PoolExtension::AddPool(const PoolTemplate& obj, int amount) {
    PoolManager* m = PoolManager::Instance();
    if (!m) return false;
    m->AddPool(obj, amount, false);
    return true;
}

engine::GameObject* PoolExtension::CreateObject(const PoolTemplate& obj, engine::Transform* parent,
                                                bool isActive) {
    if (PoolManager* m = PoolManager::Instance()) return m->Create(obj, parent, isActive);
    if (!obj || !obj->build) {
        engine::Debug::LogError("Object:  null! Create False");
        return nullptr;
    }
    // Made without a parent, then attached with its world position kept, so the parent's transform
    // does not move it.
    engine::GameObject* go = engine::Instantiate(obj->build, nullptr);
    if (!go) return nullptr;
    go->SetActive(isActive);
    if (parent) go->transform()->SetParent(parent, /*worldPositionStays=*/true);
    return go;
}

// Without a manager, a component stands for its whole game object, which is destroyed.
void PoolExtension::GCObject(engine::Object* obj) {
    if (PoolManager* m = PoolManager::Instance()) {
        m->GCObject(obj, false);
        return;
    }
    if (engine::GameObject* go = GetGameObject(obj)) engine::Destroy(go);
}

void PoolExtension::GCAllObject(const PoolTemplate& obj) {
    if (PoolManager* m = RequireManager("GCAllObject")) m->GCAllObject(obj);
}

void PoolExtension::GCAllObject(engine::Object* instance) {
    if (PoolManager* m = RequireManager("GCAllObject")) m->GCAllObject(instance);
}

// The amount is ignored and never reaches the manager.
void PoolExtension::RemovePool(const PoolTemplate& obj, int /*amount*/) {
    if (PoolManager* m = RequireManager("RemovePool")) m->RemovePool(obj);
}

void PoolExtension::RemovePool(engine::Object* instance, int /*amount*/) {
    if (PoolManager* m = RequireManager("RemovePool")) m->RemovePool(instance);
}

// Null for a null pointer and for an object that is neither a game object nor a component.
engine::GameObject* PoolExtension::GetGameObject(engine::Object* obj) {
    if (!obj) return nullptr;
    if (auto* go = dynamic_cast<engine::GameObject*>(obj)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(obj)) return c->gameObject();
    return nullptr;
}

}  // namespace Kelvor::Extensions

}  // namespace twofold
