// Tweens and delayed calls: values over time, eases, loops, completion order, time scale, kills,
// and the rule that nothing calls back once the target is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/ui_tweens.h"
#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;
using engine_test::SceneTest;
namespace tw = engine::tween;

using TweenTest = SceneTest;

TEST_F(TweenTest, LinearMoveReachesTargetExactlyAndCompletesOnce) {
    Transform* t = GameObject::Create("t")->transform();
    int completions = 0;
    tw::DOLocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    RunFor(0.5);
    EXPECT_NEAR(t->localPosition().x, 5, 0.2);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
    EXPECT_EQ(completions, 1);
    RunFor(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(kDefaultEase, 0.5f), 0.75f);
    for (int e = 0; e < static_cast<int>(Ease::Count); ++e) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
    }
}

TEST_F(TweenTest, CompletionsInOneFrameFollowCreationOrder) {
    std::vector<std::string> order;
    tw::DelayedCall(0.2f, [&] { order.push_back("b"); });
    tw::DelayedCall(0.1f, [&] { order.push_back("a"); });
    tw::DelayedCall(0.1f, [&] { order.push_back("c"); });
    Step(1, 0.25);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
    Time::SetTimeScale(0);
    int scaled = 0, unscaled = 0;
    tw::DelayedCall(0.1f, [&] { ++scaled; });
    tw::DelayedCall(
        0.1f, [&] { ++unscaled; }, /*ignoreTimeScale=*/true);
    Transform* t = GameObject::Create("t")->transform();
    tw::DOScale(t, 2.0f, 0.1f).SetUpdate(true);
    RunFor(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_FLOAT_EQ(t->localScale().x, 2);
    Time::SetTimeScale(1);
    RunFor(0.2);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsTweenWithoutCallbacks) {
    GameObject* go = GameObject::Create("t");
    int updates = 0, completes = 0;
    tw::DOLocalMove(go->transform(), {1, 0, 0}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
    });
    tw::DelayedCall(0.3f, [&] { ++completes; }).SetTarget(go);
    Step(2);
    const int before = updates;
    Destroy(go);
    Step();  // destroyed at the end of this frame (the tween still steps during it)
    const int atDestroy = updates;
    EXPECT_GE(atDestroy, before);
    RunFor(1);
    EXPECT_EQ(updates, atDestroy);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

// Callbacks that end their own tween or start many others while they run: the callback being
// run must stay valid (the sanitizer build reports a use after free otherwise).
TEST_F(TweenTest, CallbacksMayKillTheirTweenOrStartOthersWhileRunning) {
    const std::string tag(64, 'x');  // a capture large enough to live on the heap
    int updates = 0, started = 0;
    TweenHandle self;
    self = tw::DOValue(0, 1, 1, [&, tag](float) {
        self.Kill();
        updates += static_cast<int>(tag.size());
    });
    tw::DOValue(0, 1, 1, [&, tag](float) {
        for (int i = 0; i < 64; ++i) tw::DelayedCall(0.01f, [&] { ++started; });
        updates += static_cast<int>(tag.size());
    });
    Step();
    EXPECT_EQ(updates, 128);
    scene.tweens().KillAll();
    Step(2);
    EXPECT_EQ(started, 0);
}

// Completing a kill in the frame after its target was destroyed (before the tweens have stepped
// again) ends it quietly, as the next step would have.
TEST_F(TweenTest, CompletingAKillOfADestroyedTargetCallsNothing) {
    GameObject* go = GameObject::Create("t");
    int completes = 0;
    tw::DOLocalMoveX(go->transform(), 5, 1).SetId("gone").OnComplete([&] { ++completes; });
    Step();
    Destroy(go);
    Step();
    tw::KillById("gone", /*complete=*/true);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillByTargetOrIdWithAndWithoutCompleting) {
    Transform* t = GameObject::Create("t")->transform();
    int completes = 0;
    tw::DOLocalMoveX(t, 10, 1).OnComplete([&] { ++completes; });
    Step(3);
    EXPECT_EQ(tw::Kill(t, /*complete=*/true), 1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10) << "completing jumps to the end";
    EXPECT_EQ(completes, 1);

    tw::DOLocalMoveX(t, 0, 1).OnComplete([&] { ++completes; }).SetId("slide");
    Step(3);
    const float where = t->localPosition().x;
    EXPECT_EQ(tw::KillById("slide"), 1);
    Step(10);
    EXPECT_FLOAT_EQ(t->localPosition().x, where) << "a plain kill leaves the value where it is";
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tw::KillById("slide"), 0);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndInfiniteLoopsKeepRunning) {
    Transform* t = GameObject::Create("t")->transform();
    int done = 0;
    tw::DOScale(t, 1.5f, 0.1f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    RunFor(0.1);
    EXPECT_NEAR(t->localScale().x, 1.5f, 0.05f);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
    EXPECT_EQ(done, 1);

    Transform* spin = GameObject::Create("s")->transform();
    auto h = tw::DOLocalRotate(spin, 360, 0.5f).SetLoops(-1).SetEase(Ease::Linear);
    RunFor(5);
    EXPECT_TRUE(h.IsActive());
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    h.SetEase(Ease::Linear).Kill();  // calls on an ended tween do nothing
}

TEST_F(TweenTest, DelayWaitsBeforeCapturingTheStartValue) {
    Transform* t = GameObject::Create("t")->transform();
    tw::DOLocalMoveX(t, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunFor(0.25);
    t->SetLocalPosition({4, 0, 0});  // moved before the tween starts
    RunFor(0.5);
    EXPECT_GT(t->localPosition().x, 4);
    EXPECT_LT(t->localPosition().x, 10);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
}

TEST_F(TweenTest, TweenCreatedInACallbackStartsNextFrameAndSlotsAreNotShared) {
    int second = 0;
    tw::DelayedCall(0.0f, [&] {
        // Reuse of ended slots must not make the new timer run twice or now.
        tw::DelayedCall(0.0f, [&] { ++second; });
    });
    Step();
    EXPECT_EQ(second, 0);
    Step();
    EXPECT_EQ(second, 1);
    Step(3);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, ValueTweenCountsBetweenNumbers) {
    std::vector<float> seen;
    tw::DOValue(0, 100, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    RunFor(0.6);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

}  // namespace

namespace {

TEST_F(TweenTest, ColourAndAlphaTweensOfWidgets) {
    using namespace engine;
    GameObject* go = GameObject::CreateUI("w");
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    image->color = Color(1, 0, 0, 1);
    tween::DOColor(image, Color(0, 0, 1, 1), 0.2f).SetEase(Ease::Linear);
    tween::DOFade(group, 0.0f, 0.2f);
    RunFor(0.1);
    EXPECT_GT(image->color.b, 0.2f);
    EXPECT_LT(image->color.b, 0.8f);
    RunFor(0.2);
    EXPECT_EQ(image->color, Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // Killing by the component stops its tween.
    tween::DOFade(image, 0.0f, 1.0f);
    EXPECT_EQ(tween::Kill(image), 1);
}

}  // namespace
