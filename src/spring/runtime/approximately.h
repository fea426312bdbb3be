#pragma once
// Float comparison with a relative tolerance; against 0 it holds only for values that are zero
// or practically zero (below eight times the smallest positive float).
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/vector.h"

namespace twofold::Kelvor::Spring::Runtime {

inline bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

inline float SqrLength(engine::Vector2 v) {
    return v.x * v.x + v.y * v.y;
}
inline float SqrLength(engine::Vector3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// Angles in degrees brought into [0, 360).
inline float Normalize360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

}  // namespace twofold::Kelvor::Spring::Runtime
