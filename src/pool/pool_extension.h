#pragma once
// The static entry points the rest of the code calls with any game object or component. They
// reach the pool manager when the scene has one; GCObject doubles as the way to dispose of any
// object (one that came from no pool is destroyed).
#include <type_traits>

#include "engine/core/game_object.h"
#include "pool/pool_manager.h"

namespace twofold {

namespace Kelvor::Extensions {

class PoolExtension {
  public:
    // False when the scene has no pool manager.
    static bool AddPool(const PoolTemplate& obj, int amount);

    // An instance of the template (through its pool when there is one); T is GameObject or a
    // component on the built object's root.
    template <class T = engine::GameObject>
    static T* Create(const PoolTemplate& obj, bool isActive) {
        return Create<T>(obj, nullptr, isActive);
    }
    template <class T = engine::GameObject>
    static T* Create(const PoolTemplate& obj, engine::Transform* parent, bool isActive) {
        engine::GameObject* go = CreateObject(obj, parent, isActive);
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return go;
        else
            return go ? go->GetComponent<T>() : nullptr;
    }

    // Gives an object back to its pool, or destroys it. Without a pool manager the object is
    // destroyed too: that is what the manager does with an object that came from no pool.
    static void GCObject(engine::Object* obj);
    static void GCAllObject(const PoolTemplate& obj);
    static void GCAllObject(engine::Object* instance);
    static void RemovePool(const PoolTemplate& obj, int amount);
    static void RemovePool(engine::Object* instance, int amount);

    // The game object of an object: itself for a game object, the owner for a component.
    static engine::GameObject* GetGameObject(engine::Object* obj);

  private:
    static engine::GameObject* CreateObject(const PoolTemplate& obj, engine::Transform* parent,
                                            bool isActive);
};

}  // namespace Kelvor::Extensions

using Kelvor::Extensions::PoolExtension;

}  // namespace twofold
