// Counting number texts: rising values that end exactly on the target, restarts, instant mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"
#include "gameplay/screens/rolling_number_text.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace engine;

class RollingNumberTest : public engine_test::SceneTest {
  protected:
    GameObject* go = GameObject::CreateUI("score");
    Text* label = go->AddComponent<Text>();
};

TEST_F(RollingNumberTest, BigNumberCountsUpAndEndsExactlyOnTheValue) {
    auto* roll = go->AddComponent<BigNumberChangedToString>();
    roll->duration = 1;
    roll->format = "0,0";
    roll->powFormat = -4;
    roll->SetCurrentValue(BigNumber(1000, 0));
    std::vector<std::string> seen{label->text};
    for (int i = 0; i < 70; ++i) {
        Step();
        seen.push_back(label->text);
    }
    EXPECT_EQ(label->text, "1,000");
    EXPECT_EQ(roll->lastValue, BigNumber(1000, 0));
    // Rising through intermediate values for about a second.
    size_t distinct = 0;
    for (size_t i = 1; i < seen.size(); ++i) distinct += seen[i] != seen[i - 1];
    EXPECT_GT(distinct, 30u);
    EXPECT_NE(seen[30], "1,000");
}

TEST_F(RollingNumberTest, SameValueIsIgnoredButZeroRestarts) {
    auto* roll = go->AddComponent<BigNumberChangedToString>();
    roll->duration = 0.2f;
    roll->SetCurrentValue(BigNumber(5, 0));
    RunFor(0.5);
    roll->SetCurrentValue(BigNumber(5, 0));
    EXPECT_EQ(roll->timeLeft, 0) << "an equal value starts nothing";
    // The first step of a count runs at once, so a fresh count has just under its duration left.
    roll->SetCurrentValue(BigNumber::zero);
    EXPECT_GT(roll->timeLeft, 0.15f);
    RunFor(0.5);
    EXPECT_EQ(roll->timeLeft, 0);
    roll->SetCurrentValue(BigNumber::zero);
    EXPECT_GT(roll->timeLeft, 0.15f) << "zero restarts even when unchanged";
}

TEST_F(RollingNumberTest, NegativeDurationShowsAtOnceAndKeepsTheCountStart) {
    auto* roll = go->AddComponent<BigNumberChangedToString>();
    roll->duration = -1;
    roll->SetCurrentValue(BigNumber(4.096, 3));
    EXPECT_EQ(label->text, "4.096K");
    EXPECT_EQ(roll->lastValue, BigNumber::zero);
}

TEST_F(RollingNumberTest, OverlappingCountsEndOnTheNewestValue) {
    auto* roll = go->AddComponent<BigNumberChangedToString>();
    roll->duration = 0.5f;
    roll->SetCurrentValue(BigNumber(100, 0));
    RunFor(0.2);
    roll->SetCurrentValue(BigNumber(300, 0));
    RunFor(1);
    EXPECT_EQ(label->text, "300");
    EXPECT_EQ(roll->lastValue, BigNumber(300, 0));
}

// A score that rises in steps faster than a count (a chain) never reads lower than before: each
// newer count starts from the number on screen.
TEST_F(RollingNumberTest, ChangesDuringACountNeverCountBackwards) {
    auto* roll = go->AddComponent<BigNumberChangedToString>();
    roll->duration = 0.5f;
    roll->format = "0,0";
    roll->powFormat = -4;
    double shown = 0;
    int drops = 0;
    int score = 0;
    for (int frame = 0; frame < 200; ++frame) {
        if (frame % 3 == 0 && frame < 60) roll->SetCurrentValue(BigNumber(score += 1 + frame, 0));
        Step();
        std::string digits = label->text;
        std::erase(digits, ',');
        const double now = digits.empty() ? 0.0 : std::stod(digits);
        if (now < shown) ++drops;
        shown = now;
    }
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(roll->lastValue, BigNumber(score, 0));
}

TEST_F(RollingNumberTest, FloatCountsInThousandsAboveTenThousand) {
    auto* roll = go->AddComponent<FloatChangedToString>();
    roll->duration = 0.3f;
    roll->SetCurrentValue(12345);
    RunFor(0.5);
    EXPECT_EQ(label->text, "12K");
}

}  // namespace
