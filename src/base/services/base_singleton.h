#pragma once
// Scene services reached through a static accessor of their own type.
//
// BaseSingleton<T>: the instance registers itself at creation (Awake); before that the accessor
// answers null. Singleton<T>: the accessor also looks the scene up on first use, so it finds a
// service whose creation step has not run yet. Both keep the first instance; a second one stays
// unregistered. An instance whose object is destroyed reads as null.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace twofold {

namespace Kelvor::Base {

template <class T>
class BaseSingleton : public engine::Component {
  public:
    static T* Instance() { return instance_.Get(); }
    static inline bool IsInit = false;

    void Awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }

  protected:
    static T* FindInstance() {
        engine::Scene* scene = engine::Scene::Active();
        return scene ? scene->FindObjectOfType<T>() : nullptr;
    }

  private:
    static inline engine::Ref<T> instance_;
};

template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        if (!instance_) {
            engine::Scene* scene = engine::Scene::Active();
            instance_ = scene ? scene->FindObjectOfType<T>() : nullptr;
        }
        return instance_.Get();
    }
    static inline bool IsInit = false;

    void Awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }

  private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Kelvor::Base

using Kelvor::Base::BaseSingleton;
using Kelvor::Base::Singleton;

}  // namespace twofold
