#pragma once
// The spring of one float. With the default constants (damping 26, mass 1, stiffness 169) the
// damping ratio is exactly 1 and the natural frequency 13 per second.
#include "spring/base_spring.h"

namespace twofold::Kelvor::Spring {

class FloatSpring final : public BaseSpring<float> {
  public:
    using BaseSpring<float>::UpdateEndValue;

    float StartValue() const override { return start_value_; }
    void SetStartValue(float value) override { start_value_ = value; }
    float EndValue() const override { return end_value_; }
    void SetEndValue(float value) override { end_value_ = value; }
    float InitialVelocity() const override { return initial_velocity_; }
    void SetInitialVelocity(float value) override { initial_velocity_ = value; }
    float CurrentValue() const override { return current_value_; }
    void SetCurrentValue(float value) override { current_value_ = value; }
    float CurrentVelocity() const override { return current_velocity_; }
    void SetCurrentVelocity(float value) override { current_velocity_ = value; }

    // Seconds since the target was last set.
    float SpringTime() const { return spring_time_; }
    void SetSpringTime(float seconds) { spring_time_ = seconds; }

    void Reset() override;
    void UpdateEndValue(float value, float velocity) override;
    float Evaluate(float deltaTime) override;

  private:
    float spring_time_ = 0;
    float start_value_ = 0;
    float end_value_ = 0;
    float initial_velocity_ = 0;
    float current_value_ = 0;
    float current_velocity_ = 0;
};

}  // namespace twofold::Kelvor::Spring
