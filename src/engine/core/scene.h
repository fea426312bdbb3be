#pragma once
// The scene: the object tree, the services that live with it (time, tweens, routines) and the one
// function that states the order of a frame. One scene is active at a time.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/enabled_list.h"
#include "engine/core/game_object.h"
#include "engine/delegate/delegate.h"
#include "engine/routine/scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class Clock;

class Scene {
  public:
    // The scene reads its time from `clock`; it must outlive the scene.
    explicit Scene(Clock& clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that GameObject::Create, Time and the tween shortcuts use.
    static Scene* Active();
    static Scene& RequireActive();

    // One frame, in this order:
    //   1. time advances from the clock
    //   2. frame-start hooks (the platform's input routing)
    //   3. work queued for the main thread (MainThreadQueue)
    //   4. Start of components that have not started
    //   5. Update
    //   6. routines
    //   7. tweens and delayed calls
    //   8. LateUpdate
    //   9. destruction queued during the frame
    //  10. frame-end hooks (stored preferences are written here when changed)
    // Drawing follows, by the platform, after RunFrame returns.
    void RunFrame();
    // RunFrame in two halves, for a window that shows the picture before the frame's saves reach
    // the disk (their flushes would otherwise delay every frame that saves).
    void RunFrameWithoutSaving();
    static void FlushFrameSaves();

    // Real seconds until a frame has work to do: 0 while something moves, waits a frame or polls,
    // the time left on the nearest timer, infinity when only input can change anything. Drawing
    // is not counted: a host also draws while the picture changes.
    double NextDueIn() const;
    // For code that watches the clock itself rather than through a tween or routine: asks for a
    // frame within `seconds`. A request holds until the next frame starts.
    void RequestFrameIn(double seconds);
    // The host slept through a stretch where nothing was due: the next frame counts all of it.
    void ResumeAfterIdleSleep() { time_.countNextGapWhole = true; }

    // Application events, sent to every active and enabled component.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Top-level objects in creation order.
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return root_->children_; }
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& r : roots())
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& r : roots())
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    TimeState& time() { return time_; }
    TweenManager& tweens() { return tweens_; }
    RoutineScheduler& routines() { return routines_; }
    Clock& clock() { return clock_; }

    ListenerList<> onFrameStart;
    ListenerList<> onFrameEnd;

    // While a scope is open, components added to new objects wait with Awake/OnEnable until the
    // outermost scope closes (templates use this so a whole tree is built before it wakes).
    class ConstructionScope {
      public:
        explicit ConstructionScope(Scene& scene);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        Scene& scene_;
    };

    // Destroys every object now (used when the scene ends).
    void DestroyAll();

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(Object*);

    void QueueDestroy(Object* object);
    void FlushDestroyQueue();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void RunStarts();
    void RegisterEnabled(Component* component);
    void UnregisterEnabled(Component* component);
    void WakeQueued();
    template <class F>
    static void ForEachActive(const EnabledList& list, F&& f);

    Clock& clock_;
    TimeState time_;
    TweenManager tweens_;
    RoutineScheduler routines_;
    std::unique_ptr<GameObject> root_;  // hidden parent of every top-level object
    std::vector<ObjectId> destroy_queue_;
    std::vector<ObjectId> pending_start_;
    // The clock reading a frame was asked for at (RequestFrameIn).
    double frame_requested_at_ = std::numeric_limits<double>::infinity();
    EnabledList enabled_;
    // The enabled components whose class has an Update or a LateUpdate of its own: most have
    // neither, and a frame calls only these.
    EnabledList updaters_, late_updaters_;
    int construction_depth_ = 0;
    std::vector<ObjectId> wake_queue_;
    Scene* previous_active_ = nullptr;
};

}  // namespace engine
