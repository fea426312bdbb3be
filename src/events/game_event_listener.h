/*
 * Bridges the event bus to callbacks wired in a scene. Enabling a component registers a delegate
 * to its own OnEventRaised under its id, a raise on the bus then invokes the authored event, and
 * disabling removes the delegate. The id must stay the same in between, or the removal looks under
 * another entry.
 */
#pragma once
// Scene components that follow one bus event and raise an authored event with its payload while
// they are enabled.
#include <string>

#include "base/listeners/listener_list.h"
#include "engine/core/component.h"
#include "events/game_event_manager.h"

namespace twofold {

// An authored event: callbacks wired in the scene, called in order.
template <class... Args>
using SceneEvent = Kelvor::Data::ListenerList<Args...>;

class GameEventListener : public engine::Component {
  public:
    int32_t id = 0;
    SceneEvent<> _event;

    void OnEnable() override { GameEventManager::Register(id, Receiver()); }
    void OnDisable() override { GameEventManager::Remove(id, Receiver()); }

  private:
    void OnEventRaised() { _event.Invoke(); }
    // Bound afresh for each call, so removal relies on delegates to the same object and method
    // comparing equal.
    VoidGameEvent Receiver() { return VoidGameEvent::Bind(this, &GameEventListener::OnEventRaised); }
};

template <class T>
class GameEventListenerBase : public engine::Component {
  public:
    std::string stringId;
    int32_t id = 0;
    SceneEvent<T> _event;

    void Awake() override {
        // A non-empty name replaces the authored id. This has to happen before OnEnable, which
        // registers under the id.
        if (!stringId.empty()) id = GameEventID::Hash(stringId);
    }

  protected:
    void OnEventRaised(T value) { _event.Invoke(value); }
    GameEvent<T> Receiver() { return GameEvent<T>::Bind(this, &GameEventListenerBase::OnEventRaised); }
};

// Each payload type has its own table, so an int event does not reach float or object listeners
// under the same id.
class GameEventListenerInt : public GameEventListenerBase<int32_t> {
  public:
    void OnEnable() override { GameEventManager::RegisterInt(id, Receiver()); }
    void OnDisable() override { GameEventManager::RemoveInt(id, Receiver()); }
};

class GameEventListenerFloat : public GameEventListenerBase<float> {
  public:
    void OnEnable() override { GameEventManager::RegisterFloat(id, Receiver()); }
    void OnDisable() override { GameEventManager::RemoveFloat(id, Receiver()); }
};

class GameEventListenerObject : public GameEventListenerBase<GameObjectPayload> {
  public:
    void OnEnable() override { GameEventManager::RegisterObject(id, Receiver()); }
    void OnDisable() override { GameEventManager::RemoveObject(id, Receiver()); }
};

}  // namespace twofold
