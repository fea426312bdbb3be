// Reduced motion in the tween layer: a decorative tween shows its resting value from its first
// step and still ends, and calls back, when it would have; other tweens and timers are untouched.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;
namespace tw = engine::tween;

class ReducedMotionTweenTest : public engine_test::SceneTest {
  protected:
    void SetUp() override { tw::SetReducedMotion(true); }
    void TearDown() override { tw::SetReducedMotion(false); }
};

TEST_F(ReducedMotionTweenTest, DecorativeTweensRestAtOnceAndKeepTheirTiming) {
    const struct {
        const char* name;
        int loops;
        LoopType type;
        float rest;  // the scale shown from the first step on
    } cases[] = {
        {"a pop to 2", 1, LoopType::Restart, 2},
        {"a punch there and back", 2, LoopType::Yoyo, 1},
        {"three restarting loops", 3, LoopType::Restart, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = GameObject::Create("t")->transform();
        int completions = 0;
        tw::DOScale(t, 2.0f, 0.5f).SetLoops(c.loops, c.type).SetDecorative().OnComplete([&] {
            ++completions;
        });
        Step();
        EXPECT_FLOAT_EQ(t->localScale().x, c.rest);
        // Until the end of its last loop it is still running: nothing completes early.
        RunFor(0.5 * c.loops - 0.05);
        EXPECT_FLOAT_EQ(t->localScale().x, c.rest);
        EXPECT_EQ(completions, 0);
        RunFor(0.1);
        EXPECT_FLOAT_EQ(t->localScale().x, c.rest);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(ReducedMotionTweenTest, EndlessLoopsHoldStillAndOtherTweensStillMove) {
    Transform* breathing = GameObject::Create("breathing")->transform();
    Transform* plain = GameObject::Create("plain")->transform();
    tw::DOScale(breathing, 1.3f, 0.4f).SetLoops(-1, LoopType::Yoyo).SetDecorative();
    tw::DOLocalMoveX(plain, 10, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(breathing->localScale().x, 1);
    EXPECT_NEAR(plain->localPosition().x, 5, 0.2) << "a tween not marked moves as ever";
    // A held endless tween gives the window no reason to draw every frame.
    EXPECT_EQ(scene.tweens().NextDueIn(1), 0) << "the plain one still animates";
    RunFor(0.6);
    EXPECT_GT(scene.tweens().NextDueIn(1), 0);

    // Turned off again, the decorative tween moves from its next step.
    tw::SetReducedMotion(false);
    RunFor(0.2);
    EXPECT_GT(breathing->localScale().x, 1.01f);
}

TEST_F(ReducedMotionTweenTest, WithoutTheSwitchDecorativeTweensMove) {
    tw::SetReducedMotion(false);
    Transform* t = GameObject::Create("t")->transform();
    tw::DOScale(t, 2.0f, 1.0f).SetEase(Ease::Linear).SetDecorative();
    RunFor(0.5);
    EXPECT_NEAR(t->localScale().x, 1.5, 0.05);
}

}  // namespace
