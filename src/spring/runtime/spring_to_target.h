/*
 * Connects a world position to the shared spring routines, which read it and write it back through
 * the two protected overrides; SpringTo and Nudge just pass their argument to the base. The base
 * compares squared distance with zero, so a routine ends only when the position practically equals
 * its goal.
 */
#pragma once
// Springs the object's world position: in space (SpringToTarget3D), or in the plane
// (SpringToTarget2D, which writes z = 0 while it moves).
#include "engine/math/vector.h"
#include "spring/runtime/base_spring_behaviour.h"
#include "spring/runtime/spring_interfaces.h"
#include "spring/spring_vector.h"

namespace twofold::Kelvor::Spring::Runtime {

// Keeps the default stop, so a new SpringTo ends every routine of the component, a running nudge
// included, and goes on with the velocity left in the spring.
class SpringToTarget3D final : public SpringBehaviourOf<engine::Vector3, SpringVector3>,
                               public ISpringTo<engine::Vector3>,
                               public INudgeable<engine::Vector3> {
  public:
    void SpringTo(engine::Vector3 target) override { StartSpringTo(target); }
    void Nudge(engine::Vector3 amount) override { StartNudge(amount); }

  protected:
    engine::Vector3 ReadProperty() const override { return transform()->position(); }
    void WriteProperty(engine::Vector3 value) override { transform()->SetPosition(value); }
};

class SpringToTarget2D final : public SpringBehaviourOf<engine::Vector2, SpringVector2>,
                               public ISpringTo<engine::Vector2>,
                               public INudgeable<engine::Vector2> {
  public:
    void SpringTo(engine::Vector2 target) override { StartSpringTo(target); }
    void Nudge(engine::Vector2 amount) override { StartNudge(amount); }

  protected:
    // Only x and y are compared with the target, so z can't keep the spring running.
    engine::Vector2 ReadProperty() const override { return transform()->position().xy(); }
    void WriteProperty(engine::Vector2 value) override { transform()->SetPosition({value.x, value.y, 0}); }
};

}  // namespace twofold::Kelvor::Spring::Runtime
