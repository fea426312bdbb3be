// When a scene next needs a frame: an idle window sleeps exactly that long, so an answer that is
// too late loses a timer and one that is too early wastes wake-ups.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene_fixture.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;
using engine_test::SceneTest;
namespace tw = engine::tween;

constexpr double kNever = std::numeric_limits<double>::infinity();

class Owner : public Component {};

class NextDueTest : public SceneTest {
  protected:
    void TearDown() override { Time::SetTimeScale(1); }
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
};

Routine WaitScaled(float s) {
    co_await Seconds(s);
}
Routine WaitReal(float s) {
    co_await SecondsRealtime(s);
}
Routine Nested() {
    co_await NextFrame();
    auto inner = WaitScaled(0.5f);
    co_await std::move(inner);
}
Routine Polls(const bool* flag) {
    const WaitUntil ready([flag] { return *flag; });
    co_await ready;
}

TEST_F(NextDueTest, TimersAndDelaysCountDownAnimationsAreDueNow) {
    Step();
    EXPECT_EQ(scene.NextDueIn(), kNever);

    tw::DelayedCall(2.0f, [] {});
    EXPECT_NEAR(scene.NextDueIn(), 2.0, 1e-6);
    RunFor(0.5);
    EXPECT_NEAR(scene.NextDueIn(), 1.5, 1e-3);

    // A tween waiting for its delay is due when the delay ends, then every frame.
    Transform* t = GameObject::Create("t")->transform();
    tw::DOLocalMove(t, {1, 0, 0}, 1.0f).SetDelay(1.0f);
    EXPECT_NEAR(scene.NextDueIn(), 1.0, 1e-6);
    RunFor(1.1);
    EXPECT_EQ(scene.NextDueIn(), 0);
}

TEST_F(NextDueTest, TimeScaleStretchesScaledWaitsAndLeavesUnscaledOnes) {
    struct Case {
        float timeScale;
        bool unscaled;
        double due;
    };
    const Case cases[] = {{1, false, 2}, {0.5f, false, 4}, {0, false, kNever}, {0, true, 2}};
    Step();  // the owner starts: a component waiting for Start needs a frame
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.unscaled ? " unscaled" : ""));
        scene.tweens().KillAll();
        Time::SetTimeScale(c.timeScale);
        tw::DelayedCall(
            2.0f, [] {}, c.unscaled);
        if (c.due == kNever)
            EXPECT_EQ(scene.NextDueIn(), kNever);
        else
            EXPECT_NEAR(scene.NextDueIn(), c.due, 1e-6);
    }
}

TEST_F(NextDueTest, RoutinesAreDueAtTheirInnermostWait) {
    EXPECT_EQ(scene.NextDueIn(), 0);  // the owner waits for Start
    Step();
    owner->StartCoroutine(WaitScaled(3.0f));
    EXPECT_NEAR(scene.NextDueIn(), 3.0, 1e-6);
    owner->StartCoroutine(WaitReal(2.0f));
    Time::SetTimeScale(0);
    EXPECT_NEAR(scene.NextDueIn(), 2.0, 1e-6);  // the scaled one never comes while paused
    Time::SetTimeScale(1);

    owner->StartCoroutine(Nested());
    EXPECT_EQ(scene.NextDueIn(), 0);  // waits a frame
    Step();
    EXPECT_NEAR(scene.NextDueIn(), 0.5, 1e-6);  // waits inside the inner routine

    bool ready = false;
    owner->StartCoroutine(Polls(&ready));
    EXPECT_EQ(scene.NextDueIn(), 0);  // a predicate is looked at every frame
    ready = true;
    Step();
    EXPECT_GT(scene.NextDueIn(), 0);
}

TEST_F(NextDueTest, AFrameRequestHoldsUntilTheNextFrame) {
    Step();
    scene.RequestFrameIn(5);
    scene.RequestFrameIn(7);
    EXPECT_NEAR(scene.NextDueIn(), 5.0, 1e-6);
    Step();
    EXPECT_EQ(scene.NextDueIn(), kNever);
}

TEST_F(NextDueTest, PreferencesWithNoFileOpenNeedNoFrame) {
    // Nothing can write them, so an idle window must not stay awake for them.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("next-due-test", 1);
    Step();
    EXPECT_EQ(scene.NextDueIn(), kNever);
    PlayerPrefs::DeleteKey("next-due-test");
}

TEST_F(NextDueTest, AFrameAfterAnIdleSleepCountsTheWholeGap) {
    int fired = 0;
    tw::DelayedCall(5.0f, [&] { ++fired; });
    Step();
    // A stall is clamped (nothing teleports) ...
    clock.Advance(scene.NextDueIn());
    scene.RunFrame();
    EXPECT_EQ(fired, 0);
    // ... a sleep the host chose because nothing was due is not: the timer fires on time.
    clock.Advance(scene.NextDueIn());
    scene.ResumeAfterIdleSleep();
    scene.RunFrame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene.NextDueIn(), kNever);
}

}  // namespace
