// Spring components on a scene: reaching a target, turning mid-way, nudges that spring back, the
// plane spring's z, rotation and scale, and the nudgers' random pauses.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"
#include "spring/runtime/nudger.h"
#include "spring/runtime/spring_to_rotation.h"
#include "spring/runtime/spring_to_scale.h"
#include "spring/runtime/spring_to_target.h"

namespace {

using namespace twofold::Kelvor::Spring::Runtime;
using engine::Vector2;
using engine::Vector3;
using engine_test::SceneTest;

class SpringBehaviourTest : public SceneTest {
  protected:
    // Puts a new object at the position before adding the component, so the component never sees
    // another starting place, then runs a step before the test uses it.
    template <class T>
    T* Make(Vector3 position = {}) {
        auto* go = engine::GameObject::Create("springy");
        go->transform()->SetPosition(position);
        auto* c = go->AddComponent<T>();
        Step();
        return c;
    }
    // Counts the running routines of the whole scene, so 0 means that no spring is still at work
    // on any object.
    size_t Routines() { return scene.routines().Count(); }
};

TEST_F(SpringBehaviourTest, TargetAlreadyReachedEndsAtOnceWithoutMoving) {
    auto* s = Make<SpringToTarget3D>({3, 4, 0});
    s->SpringTo({3, 4, 0});
    // No step runs between the call and these checks, so SpringTo itself has to notice that there
    // is nothing to do.
    EXPECT_EQ(Routines(), 0u);
    EXPECT_EQ(s->transform()->position(), (Vector3{3, 4, 0}));
    EXPECT_TRUE(s->AtRest());
}

TEST_F(SpringBehaviourTest, SpringsToTheTargetAndSettlesThere) {
    auto* s = Make<SpringToTarget3D>({0, 0, 0});
    s->SpringTo({10, -4, 2});
    Step(6);
    const Vector3 mid = s->transform()->position();
    // Part of the way there: x has clearly left 0 but not reached 10, which rules out a jump
    // straight to the target.
    EXPECT_GT(mid.x, 0.5f);
    EXPECT_LT(mid.x, 10);
    EXPECT_LT(mid.y, 0);
    RunFor(10);
    EXPECT_EQ(s->transform()->position(), (Vector3{10, -4, 2}));
    EXPECT_EQ(Routines(), 0u);
    EXPECT_TRUE(s->AtRest());
}

TEST_F(SpringBehaviourTest, ANewTargetMidwayTurnsWithTheCurrentVelocity) {
    auto* s = Make<SpringToTarget3D>();
    s->SpringTo({10, 0, 0});
    Step(5);
    const Vector3 velocity = s->spring().CurrentVelocity();
    const Vector3 at = s->transform()->position();
    // The turn below proves nothing unless the object is already moving right, so the test stops
    // here if it is not.
    ASSERT_GT(velocity.x, 0);
    s->SpringTo({-10, 0, 0});
    // Retargeted from where it is, keeping its speed: the first step still goes right.
    EXPECT_EQ(s->spring().InitialVelocity(), velocity);
    EXPECT_EQ(s->spring().StartValue(), at);
    // No step has run since the new target was set, so SpringTo makes its first move within the
    // call, and the old speed carries it further right.
    EXPECT_GT(s->transform()->position().x, at.x);
    // The new target takes over the running routine. A second one would write to the same
    // position.
    EXPECT_EQ(Routines(), 1u);
    RunFor(10);
    EXPECT_EQ(s->transform()->position(), (Vector3{-10, 0, 0}));
    EXPECT_EQ(Routines(), 0u);
}

TEST_F(SpringBehaviourTest, ANudgeMovesAwayAlongTheKickAndSpringsBack) {
    auto* s = Make<SpringToTarget3D>({2, 2, 0});
    s->Nudge({0, 50, 0});
    // Starts at the resting height, so only movement above 2 counts.
    float highest = 2;
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, s->transform()->position().y);
        // The kick has no x part, so the other coordinate must not stir in any frame.
        EXPECT_FLOAT_EQ(s->transform()->position().x, 2);
    }
    // For a spring of mass 1, stiffness 169 and damping 26, a kick of 50 peaks at 50 / (13e),
    // about 1.41 above rest, so near 3.41.
    EXPECT_GT(highest, 3);
    RunFor(10);
    EXPECT_EQ(s->transform()->position(), (Vector3{2, 2, 0}));
    EXPECT_EQ(Routines(), 0u);
}

TEST_F(SpringBehaviourTest, ANudgeDuringASpringAddsVelocityAndStillEndsAtTheTarget) {
    auto* s = Make<SpringToTarget3D>();
    s->SpringTo({5, 0, 0});
    Step(3);
    const Vector3 before = s->spring().CurrentVelocity();
    s->Nudge({0, 40, 0});
    // The kick is added to the speed at that moment instead of replacing it, so the x motion
    // towards 5 goes on undisturbed.
    EXPECT_EQ(s->spring().InitialVelocity(), (Vector3{before.x, before.y + 40, before.z}));
    EXPECT_EQ(Routines(), 1u);  // the running spring carries the kick
    Step(4);
    EXPECT_GT(s->transform()->position().y, 0.1f);
    RunFor(10);
    // Settled in the approximate sense: the last offset is far below anything visible.
    EXPECT_EQ(s->transform()->position().x, 5);
    // Near 5 neighbouring floats lie about 5e-7 apart, so a tiny remainder is rounded away and x
    // can be compared exactly. Near 0 such a remainder survives, hence the tolerance.
    EXPECT_NEAR(s->transform()->position().y, 0, 1e-20f);
    EXPECT_EQ(Routines(), 0u);
}

TEST_F(SpringBehaviourTest, ThePlaneSpringKeepsZAtZeroWhileItMoves) {
    // Starting at z = 5 makes the check real: the very first step has to bring z to 0.
    auto* s = Make<SpringToTarget2D>({0, 0, 5});
    s->SpringTo(Vector2{3, 1});
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_EQ(s->transform()->position().z, 0);
    }
    RunFor(10);
    EXPECT_EQ(s->transform()->position(), (Vector3{3, 1, 0}));
}

TEST_F(SpringBehaviourTest, RotationSpringsToAnAngleAndNudgesBack) {
    auto* s = Make<SpringToRotation>();
    s->SpringTo(450.0f);  // one turn and a quarter: a quarter turn
    // The target is wrapped into one turn when it is set, 450 - 360 = 90, so the spring does not
    // go round an extra time.
    EXPECT_FLOAT_EQ(s->spring().EndValue().z, 90);
    RunFor(5);
    EXPECT_NEAR(s->transform()->rotation(), 90, 0.05f);
    EXPECT_EQ(Routines(), 0u);

    s->Nudge(Vector3{0, 0, 200});
    Step(5);
    // The kick has to push the angle past its resting 90 before the spring brings it back.
    EXPECT_GT(s->transform()->rotation(), 91);
    RunFor(5);
    EXPECT_NEAR(s->transform()->rotation(), 90, 0.05f);
    EXPECT_EQ(Routines(), 0u);
}

TEST_F(SpringBehaviourTest, ScalePopsInOnEnableAndStopsWhenDisabled) {
    auto* go = engine::GameObject::Create("pop");
    // The object stays inactive while the component is added and set up, so the first enable
    // already finds the flag and its data.
    go->SetActive(false);
    auto* s = go->AddComponent<SpringToScale>();
    s->activeOnEnable = true;
    s->activeOnEnableData = {{0.2f, 0.2f, 1}, {1, 1, 1}};
    go->SetActive(true);
    // Checked before any step: enabling applies the starting scale of 0.2 at once, so the object
    // is not shown at full size first.
    EXPECT_LT(go->transform()->localScale().x, 0.3f);
    Step(6);
    const float mid = go->transform()->localScale().x;
    EXPECT_GT(mid, 0.3f);
    go->SetActive(false);
    // Disabling ends the routine itself, not just its effect, and the next enable starts the pop
    // again from the beginning.
    EXPECT_EQ(Routines(), 0u);
    EXPECT_TRUE(s->AtRest());
    go->SetActive(true);
    RunFor(10);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));

    // StopSpring leaves the scale where it is.
    s->SpringTo({3, 3, 3});
    Step(3);
    s->StopSpring();
    const Vector3 held = go->transform()->localScale();
    Step(10);
    EXPECT_EQ(go->transform()->localScale(), held);
}

TEST_F(SpringBehaviourTest, NudgerWaitsARandomPauseThenKicksItsTarget) {
    auto* target = Make<SpringToTarget2D>({0, 0, 0});
    auto* nudger = target->gameObject()->AddComponent<Vector2Nudger>();
    nudger->SetNudgeable(target);
    nudger->NudgeAmount = {0, 30, 0};
    // The first pause is already drawn when the component is added, so it can be read here without
    // running a step.
    const float pause = nudger->NextNudgeFrequency;
    EXPECT_GE(pause, 2);
    EXPECT_LE(pause, 10);
    // Stops 0.1 s short of the pause, when nothing may have moved; the 0.2 s after that carries
    // the run past it.
    RunFor(pause - 0.1);
    EXPECT_EQ(target->transform()->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(nudger->LastNudgeTime, 0);
    RunFor(0.2);
    EXPECT_GT(nudger->LastNudgeTime, pause);
    EXPECT_GT(target->transform()->position().y, 0);
    EXPECT_EQ(target->transform()->position().x, 0);
    // Each kick draws the pause before the next one, so the range must hold again here.
    EXPECT_GE(nudger->NextNudgeFrequency, 2);
    EXPECT_LE(nudger->NextNudgeFrequency, 10);

    // Pauses cover the whole range with both ends allowed, and a reversed range still works.
    nudger->NudgeFrequency = {4, 4};
    nudger->Nudge();
    // A direct call to Nudge also draws a new pause, and with both ends at 4 the only possible
    // result is 4.
    EXPECT_EQ(nudger->NextNudgeFrequency, 4);
    nudger->NudgeFrequency = {3, 1};
    for (int i = 0; i < 50; ++i) {
        nudger->Nudge();
        EXPECT_GE(nudger->NextNudgeFrequency, 1);
        EXPECT_LE(nudger->NextNudgeFrequency, 3);
    }
}

TEST_F(SpringBehaviourTest, NudgerSkipsATargetThatIsGone) {
    auto* target = Make<SpringToTarget3D>();
    // The nudger sits on an object of its own, so it outlives the target it points to.
    auto* holder = engine::GameObject::Create("nudger");
    auto* nudger = holder->AddComponent<Vector3Nudger>();
    nudger->SetNudgeable(target);
    engine::Destroy(target->gameObject());
    // Gives the destruction a step to take effect before the nudger is asked to kick.
    Step();
    nudger->Nudge();
    // A pause is still set although there was nothing to kick.
    EXPECT_GT(nudger->NextNudgeFrequency, 0);
}

}  // namespace
