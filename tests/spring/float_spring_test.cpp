// Damped springs: the three damping cases against hand-computed figures, retargeting, reset, the
// vector springs and the refusal of constants that would make the formulas divide by zero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "spring/float_spring.h"
#include "spring/spring_vector.h"

namespace {

using twofold::Kelvor::Spring::FloatSpring;
using twofold::Kelvor::Spring::SpringVector2;
using twofold::Kelvor::Spring::SpringVector3;

// Mass and stiffness are left at their defaults, 1 and 169, so the default damping of 26 is the
// critical one: 2 * sqrt(169 * 1) = 26. Less damping overshoots, more creeps towards the end.
FloatSpring From(float start, float end, float velocity = 0, float damping = 26) {
    FloatSpring s;
    s.SetDamping(damping);
    s.SetStartValue(start);
    s.SetEndValue(end);
    s.SetInitialVelocity(velocity);
    return s;
}

// One row of the table: the damping and starting kick of a spring going from 0 to 1, and the value
// and velocity expected after a single step of the given seconds.
struct Figure {
    const char* name;
    float damping;
    float initialVelocity;
    float seconds;
    float value;
    float velocity;
};

class FloatSpringFigures : public ::testing::TestWithParam<Figure> {};

TEST_P(FloatSpringFigures, MatchesTheClosedForm) {
    const Figure& f = GetParam();
    FloatSpring s = From(0, 1, f.initialVelocity, f.damping);
    // The spring is fresh, so one step covers the whole time and SpringTime equals it. For
    // critical_0_05, 13 * 0.05 = 0.65 and e^-0.65 = 0.522, giving 1 - 0.522 * 1.65 = 0.1386.
    const float returned = s.Evaluate(f.seconds);
    EXPECT_EQ(returned, s.CurrentValue());
    EXPECT_NEAR(s.CurrentValue(), f.value, 0.01f);
    EXPECT_NEAR(s.CurrentVelocity(), f.velocity, 0.01f);
    EXPECT_FLOAT_EQ(s.SpringTime(), f.seconds);
}

// Critical figures: x = 1 - e^(-13t)(1 + 13t), v = e^(-13t)(169 t) (+ the initial velocity terms).
// Underdamped at c = 10: d = 5, wd = 12.0; overdamped at c = 40: w' = 13 sqrt(zeta^2 - 1).
INSTANTIATE_TEST_SUITE_P(Cases, FloatSpringFigures,
                         ::testing::Values(Figure{"critical_0_05", 26, 0, 0.05f, 0.1386f, 4.4113f},
                                           Figure{"critical_0_2", 26, 0, 0.2f, 0.7326f, 2.5104f},
                                           Figure{"critical_kick_tiny_dt", 26, 5, 1e-6f, 0.0f, 5.0f},
                                           Figure{"critical_kick_0_05", 26, 5, 0.05f, 0.2691f, 5.3249f},
                                           Figure{"underdamped_0_2", 10, 0, 0.2f, 1.1677f, 3.4996f},
                                           Figure{"overdamped_0_2", 40, 0, 0.2f, 0.5569f, 2.1233f}),
                         [](const ::testing::TestParamInfo<Figure>& p) { return std::string(p.param.name); });

// Highest value over 300 steps of 1/60, five seconds in all. Evaluate takes the time since the
// last call, not an absolute time, so the steps add up.
float Peak(float damping) {
    FloatSpring s = From(0, 1, 0, damping);
    float peak = 0;
    for (int i = 0; i < 300; ++i) peak = std::max(peak, s.Evaluate(1.0f / 60));
    return peak;
}

TEST(FloatSpring, UnderdampedOvershootsAndOverdampedDoesNot) {
    // With damping 10 the overshoot is e^(-5 * pi / 12) = 0.27, so the peak lies near 1.27 and
    // coarse frames still catch more than 1.1.
    EXPECT_GT(Peak(10), 1.1f);
    EXPECT_LE(Peak(40), 1.0f);
    EXPECT_LE(Peak(26), 1.0f);
    // Both settle on the target.
    FloatSpring under = From(0, 1, 0, 10);
    // A single ten-second step is enough because the closed form does not depend on step size; the
    // swing has shrunk by e^-50.
    under.Evaluate(10);
    EXPECT_NEAR(under.CurrentValue(), 1, 1e-4f);
}

TEST(FloatSpring, RetargetingMidwayContinuesWithoutAJump) {
    FloatSpring s = From(0, 1);
    // Six frames are 0.1 s, when the spring is near 0.37 and moving at about 4.6, so a lost
    // position or velocity would show.
    for (int i = 0; i < 6; ++i) s.Evaluate(1.0f / 60);
    const float before = s.CurrentValue();
    const float velocity = s.CurrentVelocity();
    // The current value and velocity become the start of a new motion, whose time begins again at
    // 0.
    s.UpdateEndValue(2);
    EXPECT_FLOAT_EQ(s.StartValue(), before);
    EXPECT_FLOAT_EQ(s.EndValue(), 2);
    EXPECT_FLOAT_EQ(s.InitialVelocity(), velocity);
    EXPECT_FLOAT_EQ(s.SpringTime(), 0);
    // One tiny step later value and velocity are where they were.
    s.Evaluate(1e-5f);
    // At a speed near 4.6 the step of 1e-5 s moves the value by only about 0.00005, so a larger
    // difference means a jump.
    EXPECT_NEAR(s.CurrentValue(), before, 1e-3f);
    EXPECT_NEAR(s.CurrentVelocity(), velocity, 0.05f);
    s.Evaluate(5);
    EXPECT_NEAR(s.CurrentValue(), 2, 1e-4f);
}

TEST(FloatSpring, ResetClearsTheMotionButKeepsStartAndEnd) {
    FloatSpring s = From(3, 7, 2);
    s.Evaluate(0.1f);
    s.Reset();
    EXPECT_EQ(s.SpringTime(), 0);
    // Reset puts the current value at 0, not at the start value of 3.
    EXPECT_EQ(s.CurrentValue(), 0);
    EXPECT_EQ(s.CurrentVelocity(), 0);
    EXPECT_EQ(s.InitialVelocity(), 0);
    EXPECT_EQ(s.StartValue(), 3);
    EXPECT_EQ(s.EndValue(), 7);
}

TEST(FloatSpring, RefusesConstantsThatWouldTurnTheMotionIntoNaN) {
    std::vector<std::string> warnings;
    // The listener writes to a local vector, so it has to be removed before the test returns.
    const auto token = engine::Debug::AddListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    FloatSpring s = From(0, 1);
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
        EXPECT_FALSE(s.SetMass(bad));
        EXPECT_FALSE(s.SetStiffness(bad));
    }
    EXPECT_TRUE(s.SetMass(2));
    // A refusal keeps the last accepted value, so the mass checked below is still 2, not the
    // default.
    EXPECT_FALSE(s.SetMass(0));
    EXPECT_FALSE(s.SetDamping(INFINITY));
    EXPECT_FALSE(s.SetDamping(NAN));
    EXPECT_TRUE(s.SetDamping(0));  // undamped is a valid spring
    engine::Debug::RemoveListener(token);
    EXPECT_EQ(s.Mass(), 2);
    EXPECT_EQ(s.Stiffness(), 169);
    EXPECT_EQ(s.Damping(), 0);
    // Four bad values through two setters make 8 warnings, and the three single refusals after
    // them make 11; accepted calls add none.
    EXPECT_EQ(warnings.size(), 11u);
    const float v = s.Evaluate(0.2f);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(std::isfinite(s.CurrentVelocity()));
}

TEST(VectorSprings, RunOneSpringPerCoordinate) {
    SpringVector3 v;
    v.SetStartValue({0, 10, -1});
    v.SetEndValue({1, 10, 1});
    const engine::Vector3 got = v.Evaluate(0.05f);
    EXPECT_NEAR(got.x, 0.1386f, 1e-3f);
    // Start and end are both 10 here, so this coordinate must stay put while its neighbours move.
    EXPECT_FLOAT_EQ(got.y, 10);
    // The same fraction of the way applies to any span: from -1 to 1 it gives -1 + 2 * 0.1386 =
    // -0.7228.
    EXPECT_NEAR(got.z, -1 + 2 * 0.1386f, 1e-3f);
    EXPECT_EQ(v.CurrentValue(), got);
    EXPECT_NEAR(v.CurrentVelocity().x, 4.41f, 0.01f);
    EXPECT_FLOAT_EQ(v.ZSpring().CurrentValue(), got.z);

    // Damping and stiffness reach the coordinates; the mass stays with the vector.
    ASSERT_TRUE(v.SetDamping(10));
    ASSERT_TRUE(v.SetStiffness(100));
    ASSERT_TRUE(v.SetMass(4));
    EXPECT_EQ(v.YSpring().Damping(), 10);
    EXPECT_EQ(v.YSpring().Stiffness(), 100);
    EXPECT_EQ(v.YSpring().Mass(), 1);
    EXPECT_EQ(v.Mass(), 4);
    EXPECT_FALSE(v.SetStiffness(-5));
    // After a refusal the vector and its coordinate springs must still agree on the old stiffness.
    EXPECT_EQ(v.Stiffness(), 100);
    EXPECT_EQ(v.XSpring().Stiffness(), 100);

    SpringVector2 p;
    p.SetEndValue({2, -2});
    p.Evaluate(0.2f);
    // The second argument replaces the velocity the springs had reached, while the motion still
    // starts from the current value.
    p.UpdateEndValue({0, 0}, {1, 1});
    EXPECT_EQ(p.StartValue(), p.CurrentValue());
    EXPECT_EQ(p.InitialVelocity(), (engine::Vector2{1, 1}));
    p.Reset();
    EXPECT_EQ(p.CurrentValue(), (engine::Vector2{0, 0}));
    EXPECT_EQ(p.StartValue().x, p.XSpring().StartValue());
}

}  // namespace
