/*
 * Feeds rotations to the shared spring routines as three Euler angles, of which only z is read
 * from and written to the object. Spring targets are wrapped into [0, 360), the range in which the
 * current angle is read, so the two can be compared.
 */
#include "spring/runtime/spring_to_rotation.h"

#include <cmath>
#include <numbers>

namespace twofold::Kelvor::Spring::Runtime {

// For example -90 becomes (0, 0, 270) and 360 becomes (0, 0, 0).
engine::Vector3 SpringToRotation::ToEuler(float degrees) {
    return {0, 0, Normalize360(degrees)};
}

void SpringToRotation::SpringTo(engine::Vector3 euler) {
    StartSpringTo({Normalize360(euler.x), Normalize360(euler.y), Normalize360(euler.z)});
}

void SpringToRotation::SpringTo(float degrees) {
    StartSpringTo(ToEuler(degrees));
}

void SpringToRotation::Nudge(float degrees) {
    StartNudge(ToEuler(degrees));
}

engine::Vector3 SpringToRotation::ReadProperty() const {
    return ToEuler(transform()->rotation());
}

void SpringToRotation::WriteProperty(engine::Vector3 euler) {
    transform()->SetRotation(euler.z);
}

bool SpringToRotation::Reached(engine::Vector3 current, engine::Vector3 target) const {
    // Quaternions about one axis: their dot product is the cosine of half the angle between.
    const float halfRadians = (current.z - target.z) * std::numbers::pi_v<float> / 360.0f;
    // The float cosine rounds to exactly 1 once the angles differ by less than about 0.028
    // degrees; that ends the routine.
    return Approximately(1.0f - std::cos(halfRadians), 0);
}

}  // namespace twofold::Kelvor::Spring::Runtime
