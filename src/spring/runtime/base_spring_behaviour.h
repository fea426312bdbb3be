#pragma once
// Base of the components that drive one property of their object with a damped spring. The
// derived component says how the property is read, written and compared; this class runs the
// two routines:
//   SpringTo(target)  retargets a moving spring with its current velocity (no jolt), or starts
//                     from the property at rest; each frame writes Evaluate(deltaTime) until the
//                     property reaches the target, then resets the spring.
//   Nudge(amount)     at rest: kicks the property with `amount` as velocity and springs it back to
//                     where it was; while moving: adds `amount` to the current velocity.
// Damping and stiffness are copied into the spring at each call, so edits take effect.
#include "engine/core/component.h"
#include "engine/time/time.h"
#include "spring/runtime/approximately.h"

namespace twofold::Kelvor::Spring::Runtime {

class BaseSpringBehaviour : public engine::Component {
  public:
    float Damping = 26;
    float Stiffness = 169;
    // The running spring routine (only SpringToScale stops it alone).
    engine::RoutineHandle IESpring;
};

template <class V, class SpringT>
class SpringBehaviourOf : public BaseSpringBehaviour {
  public:
    SpringT& spring() { return spring_; }

    void Awake() override {
        const V now = ReadProperty();
        spring_.SetStartValue(now);
        spring_.SetEndValue(now);
        CopyConstants();
    }

    bool AtRest() const { return Approximately(SqrLength(spring_.CurrentVelocity()), 0); }

  protected:
    virtual V ReadProperty() const = 0;
    virtual void WriteProperty(V value) = 0;
    virtual bool Reached(V current, V target) const { return Approximately(SqrLength(current - target), 0); }
    // Stops what a new SpringTo replaces: by default every routine of the component.
    virtual void StopForSpringTo() { StopAllCoroutines(); }

    void StartSpringTo(V target) {
        StopForSpringTo();
        CopyConstants();
        IESpring = StartCoroutine(SpringRoutine(target));
    }

    void StartNudge(V amount) {
        CopyConstants();
        if (AtRest())
            StartCoroutine(NudgeRoutine(amount));
        else
            spring_.UpdateEndValue(spring_.EndValue(), amount + spring_.CurrentVelocity());
    }

    void CopyConstants() {
        spring_.SetDamping(Damping);
        spring_.SetStiffness(Stiffness);
    }

  private:
    engine::Routine SpringRoutine(V target) {
        if (AtRest()) {
            spring_.Reset();
            spring_.SetStartValue(ReadProperty());
            spring_.SetEndValue(target);
        } else {
            spring_.UpdateEndValue(target, spring_.CurrentVelocity());
        }
        while (!Reached(ReadProperty(), target)) {
            WriteProperty(spring_.Evaluate(engine::Time::deltaTime()));
            co_await engine::NextFrame();
        }
        spring_.Reset();
    }

    engine::Routine NudgeRoutine(V amount) {
        spring_.Reset();
        const V rest = ReadProperty();
        spring_.SetStartValue(rest);
        spring_.SetEndValue(rest);
        spring_.SetInitialVelocity(amount);
        WriteProperty(spring_.Evaluate(engine::Time::deltaTime()));
        for (;;) {
            co_await engine::NextFrame();
            if (Reached(ReadProperty(), rest)) break;
            WriteProperty(spring_.Evaluate(engine::Time::deltaTime()));
        }
        spring_.Reset();
    }

    SpringT spring_;
};

}  // namespace twofold::Kelvor::Spring::Runtime
