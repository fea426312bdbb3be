#include "engine/core/scene.h"

#include <algorithm>
#include <limits>

#include "engine/core/main_thread_queue.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"
#include "engine/time/clock.h"

namespace engine {
namespace {
Scene* g_active = nullptr;
}  // namespace

Scene::Scene(Clock& clock) : clock_(clock) {
    // Time starts with the scene, so the first frame has a real delta.
    time_.start = time_.last = clock.Now();
    previous_active_ = g_active;
    g_active = this;
    root_ = std::unique_ptr<GameObject>(new GameObject("<scene>", this));
}

Scene::~Scene() {
    DestroyAll();
    routines_.Clear();
    tweens_.KillAll(false);
    root_.reset();
    if (g_active == this) g_active = previous_active_;
}

Scene* Scene::Active() {
    return g_active;
}

Scene& Scene::RequireActive() {
    if (!g_active) {
        Debug::LogError("No active scene: create an engine::Scene before using objects, time or tweens");
        std::abort();
    }
    return *g_active;
}

Scene::ConstructionScope::ConstructionScope(Scene& scene) : scene_(scene) {
    ++scene_.construction_depth_;
}

Scene::ConstructionScope::~ConstructionScope() {
    if (--scene_.construction_depth_ == 0) scene_.WakeQueued();
}

void Scene::WakeQueued() {
    // Wakes may build more objects; take the queue as it grows.
    for (size_t i = 0; i < wake_queue_.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Find(wake_queue_[i]));
        if (!c || c->awoken_ || c->destroy_queued_) continue;
        c->gameObject()->RefreshActiveState();
    }
    wake_queue_.clear();
}

void Scene::RegisterEnabled(Component* component) {
    enabled_.Add(component);
    if (component->has_update_) updaters_.Add(component);
    if (component->has_late_update_) late_updaters_.Add(component);
    if (!component->started_) pending_start_.push_back(component->GetId());
}

void Scene::UnregisterEnabled(Component* component) {
    enabled_.Remove(component);
    if (component->has_update_) updaters_.Remove(component);
    if (component->has_late_update_) late_updaters_.Remove(component);
}

void Scene::RunStarts() {
    // Start may enable more components; they start in this same frame.
    for (size_t i = 0; i < pending_start_.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Find(pending_start_[i]));
        if (!c || c->started_ || !c->enable_called_) continue;
        c->started_ = true;
        c->Start();
    }
    pending_start_.clear();
}

template <class F>
void Scene::ForEachActive(const EnabledList& list, F&& f) {
    // Components enabled during the pass wait for the next frame; disabled ones are skipped. One
    // queued for destruction still runs until the end of the frame, like the rest of its object.
    list.ForEach([&](Component& c) {
        if (c.started_) f(c);
    });
}

double Scene::NextDueIn() const {
    if (!pending_start_.empty() || !destroy_queue_.empty() || MainThreadQueue::PendingCount() > 0) return 0;
    const double requested = std::max(0.0, frame_requested_at_ - clock_.Now());
    const double routines = routines_.NextDueIn(time_.time, time_.unscaledTime, time_.timeScale);
    return std::min({requested, routines, tweens_.NextDueIn(time_.timeScale), SaveWriter::RetryDueIn()});
}

void Scene::RequestFrameIn(double seconds) {
    frame_requested_at_ = std::min(frame_requested_at_, clock_.Now() + std::max(0.0, seconds));
}

void Scene::RunFrame() {
    RunFrameWithoutSaving();
    FlushFrameSaves();
}

void Scene::RunFrameWithoutSaving() {
    frame_requested_at_ = std::numeric_limits<double>::infinity();
    time_.Advance(clock_.Now());
    onFrameStart.Invoke();
    MainThreadQueue::RunPending();
    RunStarts();
    ForEachActive(updaters_, [](Component& c) { c.Update(); });
    routines_.Tick(time_.time, time_.unscaledTime, time_.frameCount);
    tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime);
    ForEachActive(late_updaters_, [](Component& c) { c.LateUpdate(); });
    FlushDestroyQueue();
    for (EnabledList* list : {&enabled_, &updaters_, &late_updaters_}) list->Compact();
    onFrameEnd.Invoke();
}

void Scene::FlushFrameSaves() {
    // What the stores changed during the frame reaches the disk now, in one joint commit.
    SaveWriter::CommitAtFrameEnd();
}

void Scene::SendApplicationFocus(bool hasFocus) {
    ForEachActive(enabled_, [&](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void Scene::SendApplicationPause(bool paused) {
    ForEachActive(enabled_, [&](Component& c) { c.OnApplicationPause(paused); });
}
void Scene::SendApplicationQuit() {
    ForEachActive(enabled_, [](Component& c) { c.OnApplicationQuit(); });
}

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    for (const auto& r : roots()) {
        r->VisitSubtree(includeInactive, [&](const GameObject* go) {
            if (go->name() == name) found = const_cast<GameObject*>(go);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

void Scene::QueueDestroy(Object* object) {
    destroy_queue_.push_back(object->GetId());
}

void Scene::FlushDestroyQueue() {
    // OnDestroy may destroy more; those go in the same flush.
    for (size_t i = 0; i < destroy_queue_.size(); ++i) {
        Object* o = Object::Find(destroy_queue_[i]);
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            DestroyNow(go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyComponentNow(c);
        }
    }
    destroy_queue_.clear();
}

void Scene::DestroyComponentNow(Component* c) {
    const ObjectId id = c->GetId();
    if (c->enable_called_) {
        c->enable_called_ = false;
        UnregisterEnabled(c);
        c->OnDisable();
    }
    routines_.StopAllOf(id);
    if (!Object::IsAlive(id)) return;
    if (c->awoken_) c->OnDestroy();
    if (!Object::IsAlive(id)) return;
    auto& list = c->game_object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

namespace {

bool IsUnder(const GameObject* go, ObjectId ancestor) {
    for (; go; go = go->parent())
        if (go->GetId() == ancestor) return true;
    return false;
}

}  // namespace

void Scene::DestroyNow(GameObject* go) {
    const ObjectId goId = go->GetId();
    auto subtreeComponents = [goId] {
        std::vector<ObjectId> ids;
        if (auto* root = static_cast<GameObject*>(Object::Find(goId)))
            root->VisitSubtree(true, [&](const GameObject* g) {
                for (const auto& c : g->components_) ids.push_back(c->GetId());
                return true;
            });
        return ids;
    };
    auto stillUnder = [goId](ObjectId id) -> Component* {
        auto* c = static_cast<Component*>(Object::Find(id));
        return c && IsUnder(c->game_object_, goId) ? c : nullptr;
    };
    const std::vector<ObjectId> first = subtreeComponents();
    // The hooks may add components under the dying object (they must not outlive it enabled) or
    // move children out of it (those live on): repeat until a pass finds nothing left to do.
    for (int pass = 0; pass < 8; ++pass) {
        bool acted = false;
        const std::vector<ObjectId> ids = pass == 0 ? first : subtreeComponents();
        for (ObjectId id : ids) {
            Component* c = stillUnder(id);
            if (!c || !c->enable_called_) continue;
            acted = true;
            c->enable_called_ = false;
            UnregisterEnabled(c);
            c->OnDisable();
        }
        for (ObjectId id : ids) {
            Component* c = stillUnder(id);
            if (!c) continue;
            routines_.StopAllOf(id);
            if (c->awoken_ && !c->destroy_queued_ && !dynamic_cast<Transform*>(c)) {
                acted = true;
                c->destroy_queued_ = true;
                c->OnDestroy();
            }
        }
        if (!acted) break;
    }
    // A child handed elsewhere during its parent's OnDisable (back to a pool) was disabled with the
    // subtree; it is alive, so it takes the state of its new place.
    for (ObjectId id : first) {
        auto* c = static_cast<Component*>(Object::Find(id));
        if (c && !IsUnder(c->game_object_, goId)) c->game_object_->RefreshActiveState();
    }
    go = static_cast<GameObject*>(Object::Find(goId));
    if (!go) return;
    auto& siblings = go->parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == go; });
    if (it != siblings.end()) siblings.erase(it);  // frees the whole subtree
}

void Scene::DestroyAll() {
    if (!root_) return;
    std::vector<ObjectId> roots;
    for (const auto& r : root_->children_) roots.push_back(r->GetId());
    for (ObjectId id : roots)
        if (auto* go = static_cast<GameObject*>(Object::Find(id))) DestroyNow(go);
    destroy_queue_.clear();
    for (EnabledList* list : {&enabled_, &updaters_, &late_updaters_}) list->Clear();
    pending_start_.clear();
}

}  // namespace engine
