/*
 * Moves objects between two books kept by template id: the parked queue of each pool, and a record
 * from each handed-out pooled instance to its template. Create takes from the queue, or builds,
 * and writes the record; giving back erases the record and parks the object again. An instance
 * made while its template had no pool has no record, so giving it back destroys it. AddPool
 * therefore has to run before Create for reuse to happen.
 */
#include "pool/pool_manager.h"

#include <string>

#include "engine/core/component.h"
#include "engine/log/log.h"

namespace twofold {

namespace Kelvor::Extensions {

namespace {
// A component resolves to its owning game object, so callers can hand in either; null and other
// kinds of object give null.
engine::GameObject* SceneObjectOf(engine::Object* obj) {
    if (!obj) return nullptr;
    if (auto* go = dynamic_cast<engine::GameObject*>(obj)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(obj)) return c->gameObject();
    return nullptr;
}
}  // namespace

engine::GameObject* PoolManager::Build(const PoolTemplate& objectTemplate) {
    return engine::Instantiate(objectTemplate->build, nullptr);
}

// The object must have no record in objectDictionaries_ at this point, so that it is not both
// parked and in use. Adding at the back while Create takes from the front makes the longest-parked
// object the next one used.
void PoolManager::Park(engine::GameObject* go, Pool& pool, bool worldScale) {
    go->transform()->SetParent(transform(), worldScale);
    go->SetActive(false);
    pool.parked.emplace_back(go);
}

void PoolManager::AddPool(const PoolTemplate& objectTemplate, int amount, bool worldScale) {
    if (!objectTemplate || !objectTemplate->build) {
        engine::Debug::LogError("Object:  null! Add false");
        return;
    }
    if (pools_.count(objectTemplate->id)) {
        engine::Debug::LogWarning("Pool: " + objectTemplate->name + " Exist!");
        return;
    }
    // With an amount of zero or less the pool is still registered, empty, and that is enough for
    // later instances to be recorded and reused.
    Pool& pool = pools_[objectTemplate->id];
    pool.objectTemplate = objectTemplate;
    while (static_cast<int>(pool.parked.size()) < amount) {
        engine::GameObject* go = Build(objectTemplate);
        if (!go) break;  // a template that builds nothing would loop for ever
        Park(go, pool, worldScale);
    }
}

engine::GameObject* PoolManager::Create(const PoolTemplate& objectTemplate, engine::Transform* parent,
                                        bool isActive) {
    if (!objectTemplate || !objectTemplate->build) {
        engine::Debug::LogError("Object:  null! Create False");
        return nullptr;
    }
    auto it = pools_.find(objectTemplate->id);
    engine::GameObject* go = nullptr;
    if (it != pools_.end()) {
        auto& parked = it->second.parked;
        // An entry is skipped when its object is gone or already queued for destruction. With a
        // destroyed first entry, a queued second and a usable third, the loop drops two and
        // returns the third; if none is left, a new one is built.
        while (!parked.empty() && !go) {
            go = parked.front().Get();  // entries destroyed meanwhile are dropped
            parked.erase(parked.begin());
            if (go && go->isDestroyQueued()) go = nullptr;
        }
        if (!go) go = Build(objectTemplate);
        if (!go) return nullptr;
        objectDictionaries_[go->GetId()] = objectTemplate->id;
    } else {
        go = Build(objectTemplate);
        if (!go) return nullptr;
    }
    go->SetActive(isActive);
    if (parent) go->transform()->SetParent(parent, /*worldPositionStays=*/true);
    return go;
}

void PoolManager::GCObject(engine::Object* obj, bool worldScale) {
    engine::GameObject* go = SceneObjectOf(obj);
    if (!go) return;
    auto rec = objectDictionaries_.find(go->GetId());
    if (rec != objectDictionaries_.end()) {
        // The id is copied because rec is invalid after the erase. If the pool has been removed
        // meanwhile, the lookup fails and the object is destroyed.
        const uint64_t templateId = rec->second;
        objectDictionaries_.erase(rec);
        auto pool = pools_.find(templateId);
        if (pool != pools_.end()) {
            Park(go, pool->second, worldScale);
            return;
        }
    }
    engine::Destroy(go);
}

const PoolManager::Pool* PoolManager::FindPool(const PoolTemplate& objectTemplate) const {
    if (!objectTemplate) return nullptr;
    auto it = pools_.find(objectTemplate->id);
    return it == pools_.end() ? nullptr : &it->second;
}

const PoolManager::Pool* PoolManager::FindPoolOf(engine::Object* instance) const {
    engine::GameObject* go = SceneObjectOf(instance);
    if (!go) return nullptr;
    auto rec = objectDictionaries_.find(go->GetId());
    if (rec == objectDictionaries_.end()) return nullptr;
    auto it = pools_.find(rec->second);
    return it == pools_.end() ? nullptr : &it->second;
}

void PoolManager::GCAllOf(uint64_t templateId) {
    auto pool = pools_.find(templateId);
    if (pool == pools_.end()) return;
    // Records are erased during the walk and the objects parked only after it, so the map is not
    // being iterated while Park changes parents and active states. A record whose object no longer
    // exists is dropped.
    scratch_.clear();
    for (auto it = objectDictionaries_.begin(); it != objectDictionaries_.end();) {
        if (it->second != templateId) {
            ++it;
            continue;
        }
        auto* go = dynamic_cast<engine::GameObject*>(engine::Object::Find(it->first));
        it = objectDictionaries_.erase(it);
        if (go) scratch_.push_back(go);
    }
    for (auto* go : scratch_) Park(go, pool->second, /*worldScale=*/false);
    scratch_.clear();
}

void PoolManager::GCAllObject(const PoolTemplate& objectTemplate) {
    if (objectTemplate) GCAllOf(objectTemplate->id);
}

void PoolManager::GCAllObject(engine::Object* instance) {
    if (const Pool* p = FindPoolOf(instance)) GCAllOf(p->objectTemplate->id);
}

// Destroys the parked objects only. Instances in use keep their records, so GCObject later
// destroys them, or parks them if the same template has been given a new pool by then.
void PoolManager::RemovePoolById(uint64_t templateId) {
    auto pool = pools_.find(templateId);
    if (pool == pools_.end()) return;
    auto& parked = pool->second.parked;
    for (size_t i = parked.size(); i-- > 0;)
        if (auto* go = parked[i].Get()) engine::Destroy(go);
    pools_.erase(pool);
}

void PoolManager::RemovePool(const PoolTemplate& objectTemplate) {
    if (objectTemplate) RemovePoolById(objectTemplate->id);
}

void PoolManager::RemovePool(engine::Object* instance) {
    if (const Pool* p = FindPoolOf(instance)) RemovePoolById(p->objectTemplate->id);
}

void PoolManager::GCAll() {
    PoolManager* m = Instance();
    if (!m) return;
    std::vector<uint64_t> ids;
    for (const auto& [id, pool] : m->pools_) ids.push_back(id);
    for (uint64_t id : ids) m->GCAllOf(id);
}

void PoolManager::ClearPools(bool /*worldScale*/) {
    PoolManager* m = Instance();
    if (!m) return;
    for (auto& [id, pool] : m->pools_)
        for (auto& ref : pool.parked)
            if (auto* go = ref.Get()) engine::Destroy(go);
    m->pools_.clear();
}

}  // namespace Kelvor::Extensions

}  // namespace twofold
