#pragma once
// Pools of reusable objects made from templates: objects that come and go often are parked
// (inactive, under the pool manager) instead of being destroyed and built again. Giving back an
// object that did not come from a pool destroys it, so the same call disposes of anything.
#include <map>
#include <vector>

#include "base/services/base_singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "pool/pool_template.h"

namespace twofold {

namespace Kelvor::Extensions {

struct IdLess {
    bool operator()(const engine::ObjectId& a, const engine::ObjectId& b) const {
        return a.index != b.index ? a.index < b.index : a.generation < b.generation;
    }
};

class PoolManager : public BaseSingleton<PoolManager> {
  public:
    struct Pool {
        PoolTemplate objectTemplate;
        std::vector<engine::Ref<engine::GameObject>> parked;  // first out first
    };

    const std::map<uint64_t, Pool>& poolDictionaries() const { return pools_; }

    void AddPool(const PoolTemplate& objectTemplate, int amount, bool worldScale);
    // An instance, taken from the template's pool when it has one; none for a missing template.
    engine::GameObject* Create(const PoolTemplate& objectTemplate, engine::Transform* parent, bool isActive);
    // Gives a pooled instance back, or destroys an object that belongs to no pool (at the end of
    // the frame). A component stands for its game object.
    void GCObject(engine::Object* obj, bool worldScale);
    void GCAllObject(const PoolTemplate& objectTemplate);
    void GCAllObject(engine::Object* instance);
    void RemovePool(const PoolTemplate& objectTemplate);
    void RemovePool(engine::Object* instance);
    int CreatedCount() const { return static_cast<int>(objectDictionaries_.size()); }
    // The pool of a template, or of the template a live instance came from; none otherwise.
    const Pool* FindPool(const PoolTemplate& objectTemplate) const;
    const Pool* FindPoolOf(engine::Object* instance) const;

    static void GCAll();
    static void ClearPools(bool worldScale);

  private:
    void Park(engine::GameObject* go, Pool& pool, bool worldScale);
    void GCAllOf(uint64_t templateId);
    void RemovePoolById(uint64_t templateId);
    engine::GameObject* Build(const PoolTemplate& objectTemplate);

    std::map<uint64_t, Pool> pools_;                                   // by template id
    std::map<engine::ObjectId, uint64_t, IdLess> objectDictionaries_;  // live instance -> template
    std::vector<engine::GameObject*> scratch_;                         // scratch while giving back a pool
};

}  // namespace Kelvor::Extensions

}  // namespace twofold
