#pragma once
// A value that moves towards a target like a mass on a damped spring. Every evaluation computes the
// value in closed form from the time since the target was set, so the motion does not depend on
// the frame rate. Mass and stiffness must be positive (the formulas divide by them and take their
// roots) and damping finite: a setter refuses anything else, keeps the last good value and logs a
// warning.
#include <string_view>

namespace twofold::Kelvor::Spring {

// Logs the refusal and returns false for a mass or stiffness that is not a positive number.
bool AcceptPositiveSpringConstant(std::string_view name, float value, float kept);
// The same for a damping that is not a finite number (an infinite one turns the motion into NaN).
bool AcceptFiniteSpringConstant(std::string_view name, float value, float kept);

template <class T>
class BaseSpring {
  public:
    static constexpr float kDefaultDamping = 26;
    static constexpr float kDefaultMass = 1;
    static constexpr float kDefaultStiffness = 169;

    virtual ~BaseSpring() = default;

    virtual float Damping() const { return damping_; }
    virtual bool SetDamping(float value) {
        if (!AcceptFiniteSpringConstant("damping", value, damping_)) return false;
        damping_ = value;
        return true;
    }
    virtual float Mass() const { return mass_; }
    virtual bool SetMass(float value) {
        if (!AcceptPositiveSpringConstant("mass", value, mass_)) return false;
        mass_ = value;
        return true;
    }
    virtual float Stiffness() const { return stiffness_; }
    virtual bool SetStiffness(float value) {
        if (!AcceptPositiveSpringConstant("stiffness", value, stiffness_)) return false;
        stiffness_ = value;
        return true;
    }

    virtual T StartValue() const = 0;
    virtual void SetStartValue(T value) = 0;
    virtual T EndValue() const = 0;
    virtual void SetEndValue(T value) = 0;
    virtual T InitialVelocity() const = 0;
    virtual void SetInitialVelocity(T value) = 0;
    virtual T CurrentValue() const = 0;
    virtual void SetCurrentValue(T value) = 0;
    virtual T CurrentVelocity() const = 0;
    virtual void SetCurrentVelocity(T value) = 0;

    // Clears the motion (time, current value and all velocities); start and end stay.
    virtual void Reset() = 0;
    // Retargets from the current value, keeping the current velocity.
    virtual void UpdateEndValue(T value) { UpdateEndValue(value, CurrentVelocity()); }
    // Retargets from the current value with the given velocity; the segment's clock restarts.
    virtual void UpdateEndValue(T value, T velocity) = 0;
    // Advances by `deltaTime` seconds and returns the new current value.
    virtual T Evaluate(float deltaTime) = 0;

  private:
    float damping_ = kDefaultDamping;
    float mass_ = kDefaultMass;
    float stiffness_ = kDefaultStiffness;
};

}  // namespace twofold::Kelvor::Spring
