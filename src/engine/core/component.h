#pragma once
// Base of every behaviour attached to a game object. The life cycle, in order:
//   Awake       once, when the object is first active in the hierarchy (or at the end of the
//               construction scope that built it)
//   OnEnable    every time the component becomes active and enabled
//   Start       once, before the first Update
//   Update, LateUpdate   every frame while active and enabled
//   OnDisable   every time it stops being active and enabled (also before OnDestroy)
//   OnDestroy   once, when the object or component is destroyed at the end of the frame
// plus OnApplicationFocus / OnApplicationPause / OnApplicationQuit, sent to active components.
// Every override of a hook may call the base; the bases do nothing.
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/coroutine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return game_object_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return enable_called_; }

    template <class T>
    T* GetComponent() const;

    // Runs a routine owned by this component: it stops when the component is disabled or
    // destroyed. Returns a handle for StopCoroutine.
    RoutineHandle StartCoroutine(Routine routine);
    template <class T>
    Task<T> StartTask(Coroutine<T> routine) {
        Task<T> task = routine.GetTask();
        StartCoroutine(std::move(routine).AsRoutine());
        return task;
    }
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class GameObject;
    friend class Scene;
    friend void Destroy(Object*);

    GameObject* game_object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;
    bool destroy_queued_ = false;
    // Whether the class has an Update / a LateUpdate of its own (set when added by type; a
    // component made otherwise is called every frame, as it may have them).
    bool has_update_ = true;
    bool has_late_update_ = true;
};

}  // namespace engine

// GetComponent's definition needs the game object; including it here means every user of
// Component can call it without remembering a second include.
#include "engine/core/game_object.h"
