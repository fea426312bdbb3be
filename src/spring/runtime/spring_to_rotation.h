#pragma once
// Springs the object's world rotation, as Euler angles in degrees (each in 0..360). The engine
// turns objects about the view axis only, so a rotation is an angle and the Euler angles are
// (0, 0, angle); x and y angles given to the spring move the spring but show nothing.
#include "engine/math/vector.h"
#include "spring/runtime/base_spring_behaviour.h"
#include "spring/runtime/spring_interfaces.h"
#include "spring/spring_vector.h"

namespace twofold::Kelvor::Spring::Runtime {

class SpringToRotation final : public SpringBehaviourOf<engine::Vector3, SpringVector3>,
                               public ISpringTo<engine::Vector3>,
                               public ISpringTo<float>,
                               public INudgeable<engine::Vector3>,
                               public INudgeable<float> {
  public:
    // Euler angles in degrees, brought into 0..360 first.
    void SpringTo(engine::Vector3 euler) override;
    // A rotation (degrees about the view axis).
    void SpringTo(float degrees) override;
    // Angular velocity as Euler angles in degrees per second.
    void Nudge(engine::Vector3 amount) override { StartNudge(amount); }
    // A rotation, turned into Euler angles in 0..360 first.
    void Nudge(float degrees) override;

    static engine::Vector3 ToEuler(float degrees);

  protected:
    engine::Vector3 ReadProperty() const override;
    void WriteProperty(engine::Vector3 euler) override;
    // The rotations are equal when 1 - their quaternions' dot product is (practically) zero.
    bool Reached(engine::Vector3 current, engine::Vector3 target) const override;
};

}  // namespace twofold::Kelvor::Spring::Runtime
