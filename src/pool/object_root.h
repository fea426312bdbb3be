/*
 * A state change goes through set_state, which updates both fields first, then calls the virtual
 * hook, then the listeners, so all of them read the new state. Awake stores the component's own
 * transform, replacing one given earlier through set_Tf.
 */
#pragma once
// A component that holds a state of an enumeration and tells listeners when it changes.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/delegate/delegate.h"

namespace twofold {

namespace Kelvor::Extensions {

template <class T>
class ObjectRoot : public engine::Component {
  public:
    using OnStateChangedDelegate = engine::Delegate<void(T)>;

    T lastState{};
    T currentState{};
    engine::ListenerList<T> OnStateChangedEvent;

    T LastState() const { return lastState; }
    T state() const { return currentState; }
    void set_state(T value) {
        const T previous = currentState;
        lastState = previous;
        currentState = value;
        // Setting the same value tells nobody but still moves lastState: after A to B, setting B
        // again leaves both at B.
        if (value == previous) return;
        OnStateChanged(value);
        OnStateChangedEvent.Invoke(value);
    }
    engine::Transform* Tf() const { return tf_.Get(); }
    void set_Tf(engine::Transform* t) { tf_ = t; }

    void Awake() override { tf_ = transform(); }

  protected:
    virtual void OnStateChanged(T /*state*/) {}

  private:
    engine::Ref<engine::Transform> tf_;
};

}  // namespace Kelvor::Extensions

}  // namespace twofold
