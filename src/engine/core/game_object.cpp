/*
 * Builds the object tree and keeps each component's hooks in step with whether it should run.
 * Attach, SetActive and Component::SetEnabled all lead to RefreshActiveState, which compares the
 * wanted state with enable_called_ and calls hooks on a difference. Destroy only marks and queues;
 * the scene frees the object later.
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"
#include "engine/log/log.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
    set_name(std::move(name));
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->game_object_ = this;
    // The transform skips Attach, and these two flags keep later passes from calling its Awake or
    // Start.
    t->awoken_ = true;
    t->started_ = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then own components, newest first.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = Scene::RequireActive();
    // Top-level objects hang under the scene's root, so a created object has a non-null parent_.
    GameObject* owner = parent ? parent->gameObject() : scene.root_.get();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject* raw = go.get();
    raw->parent_ = owner;
    owner->children_.push_back(std::move(go));
    return raw;
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    GameObject* go = Create(std::move(name), parent);
    go->transform_->MakeRect();
    return go;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->active_self_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (active_self_ == value) return;
    active_self_ = value;
    RefreshActiveState();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->game_object_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (scene_->construction_depth_ > 0) {
        // Stored as an id because the component may be gone before the scope ends.
        scene_->wake_queue_.push_back(raw->GetId());
        return;
    }
    if (activeInHierarchy()) {
        // Set before the call, so a refresh triggered inside Awake does not run it again.
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have deactivated or destroyed its own object.
        if (Object::IsAlive(raw->GetId())) RefreshActiveState();
    }
}

void GameObject::RefreshActiveState() {
    // Collect first: hooks may change the hierarchy while we walk it.
    std::vector<ObjectId> ids;
    // Inactive objects are included, since those just switched off are the ones that need
    // OnDisable.
    VisitSubtree(true, [&](const GameObject* go) {
        for (const auto& c : go->components_) ids.push_back(c->GetId());
        return true;
    });
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(Object::Find(id));
        if (!c || c->destroy_queued_) continue;
        if (c->game_object_->scene_->construction_depth_ > 0 && !c->awoken_) continue;
        // Worked out afresh for each component, because an earlier hook in this loop may have
        // changed the hierarchy.
        const bool shouldRun = c->enabled_ && c->game_object_->activeInHierarchy();
        if (shouldRun && !c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!Object::IsAlive(id)) continue;
        }
        // Also covers a nested refresh during Awake that has already called OnEnable: the flag
        // matches and the hook is not repeated.
        if (shouldRun == c->enable_called_) continue;
        Scene* scene = c->game_object_->scene_;
        if (shouldRun) {
            c->enable_called_ = true;
            scene->RegisterEnabled(c);
            c->OnEnable();
        } else {
            c->enable_called_ = false;
            scene->UnregisterEnabled(c);
            scene->routines().StopAllOf(id);  // a routine stops with its component
            c->OnDisable();
        }
    }
}

void GameObject::VisitSubtree(bool includeInactive,
                              const std::function<bool(const GameObject*)>& visit) const {
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!includeInactive && !go->active_self_) continue;
        // A false from visit ends the whole walk, remaining siblings included.
        if (!visit(go)) return;
        // Pushed in reverse so they pop in sibling order: for children A, B the stack gets B, then
        // A, and A is visited first. The stack holds raw pointers, so visit must not free objects
        // in the subtree.
        for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it) stack.push_back(it->get());
    }
}

void Destroy(Object* object) {
    if (!object) return;
    Scene* scene = Scene::Active();
    if (!scene) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroy_queued_) return;
        go->destroy_queued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroy_queued_) return;
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroy: a transform cannot be destroyed on its own; destroy its game object");
            return;
        }
        // GetComponent skips the component from here on, though it can still get Update until the
        // flush.
        c->destroy_queued_ = true;
    } else {
        return;
    }
    scene->QueueDestroy(object);
}

GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    if (!objectTemplate) {
        Debug::LogError("Instantiate: empty object template");
        return nullptr;
    }
    Scene& scene = Scene::RequireActive();
    GameObject* made;
    {
        // The inner block closes the scope before the return, so the outermost Instantiate hands
        // back a tree already woken. A nested one takes the depth from 2 to 1 and leaves waking to
        // the outer scope.
        Scene::ConstructionScope scope(scene);
        made = objectTemplate(parent);
    }
    return made;
}

}  // namespace engine
