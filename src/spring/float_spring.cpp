/*
 * Keeps one segment of motion as start, end, initial velocity and elapsed time. Evaluate
 * recomputes value and velocity from these on each call, so errors do not build up from step to
 * step; UpdateEndValue turns the latest value into the start of a new segment.
 */
#include "spring/float_spring.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"

namespace twofold::Kelvor::Spring {

bool AcceptPositiveSpringConstant(std::string_view name, float value, float kept) {
    // NaN fails the comparison, infinity fails isfinite.
    if (value > 0 && std::isfinite(value)) return true;
    engine::Debug::LogWarning("Spring " + std::string(name) + " must be a positive number; " +
                              std::to_string(value) + " refused, keeping " + std::to_string(kept));
    return false;
}

bool AcceptFiniteSpringConstant(std::string_view name, float value, float kept) {
    if (std::isfinite(value)) return true;
    engine::Debug::LogWarning("Spring " + std::string(name) + " must be a finite number; " +
                              std::to_string(value) + " refused, keeping " + std::to_string(kept));
    return false;
}

void FloatSpring::Reset() {
    spring_time_ = 0;
    current_value_ = 0;
    current_velocity_ = 0;
    initial_velocity_ = 0;
}

void FloatSpring::UpdateEndValue(float value, float velocity) {
    // At time 0 Evaluate yields start_value_, so without this line the value would jump back to
    // the old start.
    start_value_ = current_value_;
    end_value_ = value;
    initial_velocity_ = velocity;
    spring_time_ = 0;
}

float FloatSpring::Evaluate(float deltaTime) {
    spring_time_ += deltaTime;
    const float t = spring_time_;
    const float c = Damping();
    const float m = Mass();
    const float k = Stiffness();
    // zeta picks the branch. The default constants give 26 / (2 * sqrt(169)) = 1, the critical
    // case, which needs its own formula because omegaD and omegaP, divisors in the other two,
    // would be 0.
    const float zeta = c / (2.0f * std::sqrt(m * k));
    const float omega = std::sqrt(k / m);
    const float d = zeta * omega;
    const float x0 = end_value_ - start_value_;
    const float v0 = initial_velocity_;

    // f is the offset from the target: f(0) = x0; velocity is the rate of change of the value.
    float f = 0;
    float velocity = 0;
    if (zeta < 1.0f) {
        const float omegaD = omega * std::sqrt(1.0f - zeta * zeta);
        const float b = (d * x0 - v0) / omegaD;
        const float decay = std::exp(-d * t);
        const float cosine = std::cos(omegaD * t);
        const float sine = std::sin(omegaD * t);
        f = decay * (x0 * cosine + b * sine);
        velocity = decay * (cosine * (d * x0 - omegaD * b) + sine * (omegaD * x0 + d * b));
    } else if (zeta > 1.0f) {
        // omegaP is smaller than d, so both terms die away: damping 34, mass 1 and stiffness 64
        // give d = 17, omegaP = 15 and decay rates of 32 and 2.
        const float omegaP = omega * std::sqrt(zeta * zeta - 1.0f);
        const float cc = (v0 + (omegaP - d) * x0) / (2.0f * omegaP);
        const float fast = std::exp(-(d + omegaP) * t);
        const float slow = std::exp((omegaP - d) * t);
        f = cc * fast + (x0 - cc) * slow;
        velocity = (d + omegaP) * cc * fast - (omegaP - d) * (x0 - cc) * slow;
    } else {
        // With the defaults, going from 0 to 1 from rest, t = 0.1 gives decay 0.273, f = 0.273 *
        // 2.3 = 0.627 and a value near 0.373.
        const float decay = std::exp(-omega * t);
        f = decay * (x0 + t * (omega * x0 - v0));
        velocity = decay * ((1.0f - omega * t) * v0 + omega * omega * t * x0);
    }
    current_value_ = end_value_ - f;
    current_velocity_ = velocity;
    return current_value_;
}

}  // namespace twofold::Kelvor::Spring
