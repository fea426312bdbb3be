/*
 * Presents N independent float springs as one vector spring. Setters split a vector into
 * coordinates, getters put one together again, and Evaluate does both jobs in one pass. The
 * coordinate springs hold the start, end and current values and the velocities, so there is no
 * vector copy to keep in step.
 */
#pragma once
// A spring of a vector: one float spring per coordinate, all evaluated with the same time step.
// Damping and stiffness go to every coordinate's spring; the mass stays with the vector spring
// (the coordinate springs keep mass 1).
#include <array>
#include <cstddef>

#include "spring/float_spring.h"

namespace twofold::Kelvor::Spring {

// V needs float members x and y, and z when N is 3. Coordinate tells just these apart, so a larger
// N would need more cases there.
template <class V, std::size_t N>
class VectorSpring : public BaseSpring<V> {
  public:
    using BaseSpring<V>::UpdateEndValue;

    // The base decides first: when it returns false, the coordinate springs are left as they were,
    // so they don't drift from the vector spring's own damping.
    bool SetDamping(float value) override {
        if (!BaseSpring<V>::SetDamping(value)) return false;
        for (FloatSpring& s : springs_) s.SetDamping(value);
        return true;
    }
    bool SetStiffness(float value) override {
        if (!BaseSpring<V>::SetStiffness(value)) return false;
        for (FloatSpring& s : springs_) s.SetStiffness(value);
        return true;
    }

    V StartValue() const override { return Gather(&FloatSpring::StartValue); }
    void SetStartValue(V value) override { Scatter(&FloatSpring::SetStartValue, value); }
    V EndValue() const override { return Gather(&FloatSpring::EndValue); }
    void SetEndValue(V value) override { Scatter(&FloatSpring::SetEndValue, value); }
    V InitialVelocity() const override { return Gather(&FloatSpring::InitialVelocity); }
    void SetInitialVelocity(V value) override { Scatter(&FloatSpring::SetInitialVelocity, value); }
    V CurrentValue() const override { return Gather(&FloatSpring::CurrentValue); }
    void SetCurrentValue(V value) override { Scatter(&FloatSpring::SetCurrentValue, value); }
    V CurrentVelocity() const override { return Gather(&FloatSpring::CurrentVelocity); }
    void SetCurrentVelocity(V value) override { Scatter(&FloatSpring::SetCurrentVelocity, value); }

    void Reset() override {
        for (FloatSpring& s : springs_) s.Reset();
    }
    // Each axis gets its own pair: value (3, 4) with velocity (0, 10) gives the x spring 3 and 0,
    // the y spring 4 and 10.
    void UpdateEndValue(V value, V velocity) override {
        for (std::size_t i = 0; i < N; ++i)
            springs_[i].UpdateEndValue(Coordinate(value, i), Coordinate(velocity, i));
    }
    // Advances every axis exactly once; a second call in the same frame would move the spring on
    // again.
    V Evaluate(float deltaTime) override {
        V out{};
        for (std::size_t i = 0; i < N; ++i) Coordinate(out, i) = springs_[i].Evaluate(deltaTime);
        return out;
    }

  protected:
    FloatSpring& Axis(std::size_t i) { return springs_[i]; }
    const FloatSpring& Axis(std::size_t i) const { return springs_[i]; }

  private:
    // Coordinates in order x, y (, z).
    static float& Coordinate(V& v, std::size_t i) {
        // Decided at compile time, so v.z is compiled only for N == 3 and a vector type without z
        // still builds.
        if constexpr (N == 3) {
            if (i == 2) return v.z;
        }
        return i == 0 ? v.x : v.y;
    }
    // Dropping const lets reads share the lookup above; the float is returned by value and v is
    // not written.
    static float Coordinate(const V& v, std::size_t i) { return Coordinate(const_cast<V&>(v), i); }

    V Gather(float (FloatSpring::*get)() const) const {
        V out{};
        for (std::size_t i = 0; i < N; ++i) Coordinate(out, i) = (springs_[i].*get)();
        return out;
    }
    void Scatter(void (FloatSpring::*set)(float), V value) {
        for (std::size_t i = 0; i < N; ++i) (springs_[i].*set)(Coordinate(value, i));
    }

    std::array<FloatSpring, N> springs_{};
};

}  // namespace twofold::Kelvor::Spring
