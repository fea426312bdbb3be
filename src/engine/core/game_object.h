#pragma once
// A named node of the scene tree. It owns its components and its children; the scene owns the
// top-level objects. Objects are created with GameObject::Create (or by a template) and removed
// with Destroy, which takes effect at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject final : public Object {
  public:
    // Creates an object under `parent` (top level when null) in the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same, with a rect transform (for canvas widgets).
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return active_self_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // A hook T neither declares nor inherits from a class between is Component's own: empty.
        raw->has_update_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        raw->has_late_update_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroy_queued_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroy_queued_) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject* go) {
            if (!found) found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parent_)
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Children in sibling order.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parent() const { return parent_; }
    bool isDestroyQueued() const { return destroy_queued_; }

    // Calls visit(object) depth first; stops descending where visit returns false.
    void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend void Destroy(Object*);
    explicit GameObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable or OnDisable for components whose active state changed.
    void RefreshActiveState();

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool active_self_ = true;
    bool destroy_queued_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return game_object_ ? game_object_->GetComponent<T>() : nullptr;
}

// Queues a game object (with its children) or a single component for destruction at the end of
// the current frame. Safe to call twice and from inside the object's own callbacks.
void Destroy(Object* object);
inline void Destroy(GameObject* object) {
    Destroy(static_cast<Object*>(object));
}

// An object template: a function that builds a fresh object tree under `parent`. "Copying the
// template" means calling it again. Components added while it runs are woken together once the
// whole tree exists, so an Awake can find its siblings.
using ObjectTemplate = std::function<GameObject*(Transform* parent)>;
GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);

}  // namespace engine
