// The multiplier wheel: the walk over the zones, the endless sweep forth and back, the stop that
// reports the multiplier shown, and rolling again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "ui/widgets/ui_multi_reward.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using Kelvor::UI::UIMultiReward;

class MultiRewardTest : public engine_test::SceneTest {
  protected:
    UIMultiReward* wheel = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    std::vector<float> changes, clamps;

    void SetUp() override {
        auto* go = engine::GameObject::CreateUI("wheel");
        slider = engine::GameObject::CreateUI("bar", go->transform())->AddComponent<engine::Slider>();
        text = engine::GameObject::CreateUI("text", go->transform())->AddComponent<engine::Text>();
        wheel = go->AddComponent<UIMultiReward>();
        wheel->slider = slider;
        wheel->textValue = text;
        wheel->ease = engine::Ease::Linear;
        wheel->reward = {{0.2f, 2}, {0.5f, 3}, {0.9f, 5}};
        wheel->OnValueChange.Add([this](float v) { changes.push_back(v); });
        wheel->OnClamp.Add([this](float v) { clamps.push_back(v); });
    }
    void TearDown() override { scene.DestroyAll(); }
};

TEST_F(MultiRewardTest, TheWalkTakesTheLastZoneAtOrBelowTheBar) {
    struct Case {
        float v;
        float shown;
    };
    // Starting from a multiplier no zone gives, so a kept value shows.
    const Case cases[] = {
        {0.1f, 7},                                      // below the first zone: the previous value stays
        {0.2f, 2},                                      // on an edge: that zone
        {0.35f, 2},                                     // between two edges
        {0.5f, 3},  {0.899f, 3}, {0.9f, 5}, {1.0f, 5},  // above the last edge
    };
    for (const Case& c : cases) {
        wheel->currentValue = 7;
        changes.clear();
        wheel->UpdateValue(c.v);
        EXPECT_FLOAT_EQ(wheel->currentValue, c.shown) << "at " << c.v;
        EXPECT_EQ(text->text, UIMultiReward::MultiplierText(c.shown)) << "at " << c.v;
        EXPECT_FLOAT_EQ(slider->value(), c.v);
        EXPECT_EQ(changes, std::vector<float>{c.shown}) << "at " << c.v;
    }
    EXPECT_EQ(UIMultiReward::MultiplierText(2), "x2");
    EXPECT_EQ(UIMultiReward::MultiplierText(2.5f), "x2.5");
}

TEST_F(MultiRewardTest, AStopReportsTheMultiplierShownThen) {
    wheel->reward = {{0, 1}, {0.5f, 2}, {0.9f, 3}};
    wheel->UpdateValue(0.7f);
    EXPECT_EQ(text->text, "x2");
    wheel->Clamp();
    EXPECT_EQ(clamps, std::vector<float>{2});
}

TEST_F(MultiRewardTest, TheBarSweepsForthAndBackWithoutEnd) {
    Step();  // Start begins the roll; the sweep moves from the next frame
    EXPECT_TRUE(wheel->IsRolling());
    struct Sample {
        double after;  // seconds since the previous sample
        float bar;
    };
    const Sample samples[] = {{0.5, 0.5f}, {0.5, 1}, {0.25, 0.75f}, {0.75, 0}, {0.25, 0.25f}};
    for (const Sample& s : samples) {
        RunFor(s.after);
        EXPECT_NEAR(slider->value(), s.bar, 0.02f);
    }
    RunFor(20);  // twenty more sweeps: still going, still inside the bar
    EXPECT_TRUE(wheel->IsRolling());
    float low = 1, high = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        low = std::min(low, slider->value());
        high = std::max(high, slider->value());
    }
    EXPECT_LT(low, 0.02f);
    EXPECT_GT(high, 0.98f);
}

TEST_F(MultiRewardTest, ClampStopsTheRollAndStartRollBeginsAgain) {
    Step();
    RunFor(0.6);  // in the second zone, on the way up
    EXPECT_FLOAT_EQ(wheel->currentValue, 3);
    wheel->Clamp();
    const float stoppedAt = slider->value();
    EXPECT_FALSE(wheel->IsRolling());
    EXPECT_EQ(clamps, std::vector<float>{3});
    changes.clear();
    RunFor(1);
    EXPECT_FLOAT_EQ(slider->value(), stoppedAt) << "a stopped bar stays where it stopped";
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(text->text, "x3");

    wheel->StartRoll();
    EXPECT_FLOAT_EQ(slider->value(), 0);
    wheel->StartRoll();  // again before it moved: still one sweep
    EXPECT_EQ(engine::tween::Manager().CountByTarget(wheel->GetId()), 1);
    Step();
    RunFor(0.25);
    EXPECT_NEAR(slider->value(), 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(wheel->currentValue, 2);
    EXPECT_FALSE(changes.empty());
}

}  // namespace
