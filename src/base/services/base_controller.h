#pragma once
// A scene service that carries a state and tells listeners when it changes. Writing the state
// that listeners were last told about again tells nobody.
#include "base/services/base_singleton.h"
#include "engine/delegate/delegate.h"

namespace twofold {

namespace Kelvor::Base {

template <class T, class State>
class BaseController : public BaseSingleton<T> {
  public:
    using OnStateChangedDelegate = engine::Delegate<void(State)>;
    static inline engine::ListenerList<State> OnStateChangedEvent;

    static State lastState() {
        T* self = BaseSingleton<T>::Instance();
        return self ? self->_lastState : State{};
    }
    static State currentState() {
        T* self = BaseSingleton<T>::Instance();
        return self ? self->_currentState : State{};
    }
    static void SetCurrentState(State value) {
        T* self = BaseSingleton<T>::Instance();
        if (!self) return;
        self->_currentState = value;
        if (value == self->_lastState) return;
        self->_lastState = value;
        self->OnStateChanged(value);
        OnStateChangedEvent.Invoke(value);
    }

  protected:
    static void SetLastState(State value) {
        if (T* self = BaseSingleton<T>::Instance()) self->_lastState = value;
    }
    virtual void OnStateChanged(State) {}

    State _lastState{};
    State _currentState{};
};

}  // namespace Kelvor::Base

using Kelvor::Base::BaseController;

}  // namespace twofold
