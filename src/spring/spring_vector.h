#pragma once
// The vector springs of the plane and of space.
#include "engine/math/vector.h"
#include "spring/vector_spring.h"

namespace twofold::Kelvor::Spring {

class SpringVector2 final : public VectorSpring<engine::Vector2, 2> {
  public:
    FloatSpring& XSpring() { return Axis(0); }
    FloatSpring& YSpring() { return Axis(1); }
};

class SpringVector3 final : public VectorSpring<engine::Vector3, 3> {
  public:
    FloatSpring& XSpring() { return Axis(0); }
    FloatSpring& YSpring() { return Axis(1); }
    FloatSpring& ZSpring() { return Axis(2); }
};

}  // namespace twofold::Kelvor::Spring
