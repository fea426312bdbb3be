// The controller's state as the game polls it: the left stick turns into single d-pad presses
// (dead zone, release zone, repeat while held), a direction from two sources is one press, and a
// controller pulled out lets go of everything it held.
#include "engine/input/gamepad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Gamepad;
using engine::PadAxis;
using engine::PadButton;

constexpr float kFrame = 1.0f / 60;

class GamepadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Gamepad::Reset();
        Gamepad::FeedConnected(7, "Test pad");
    }
    void TearDown() override { Gamepad::Reset(); }

    // Runs frames for `seconds`, counting the frames where `button` reads as pressed.
    static int Frames(float seconds, PadButton button) {
        int presses = 0;
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            Gamepad::NewFrame(kFrame);
            presses += Gamepad::GetButtonDown(button) ? 1 : 0;
        }
        return presses;
    }
};

TEST_F(GamepadTest, StickPushesBecomeSingleStepsWithARepeatWhenHeld) {
    struct Step {
        float x;
        float seconds;  // how long the stick stays there
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int rightPresses;
    };
    const Case cases[] = {
        {"a short push is one step", {{1, 0.2f}, {0, 0.1f}}, 1},
        {"inside the dead zone nothing", {{0.45f, 0.3f}, {0, 0.1f}}, 0},
        {"a wobble above the release zone stays one push",
         {{0.8f, 0.1f}, {0.35f, 0.05f}, {0.9f, 0.1f}, {0, 0.1f}},
         1},
        {"back to the middle and out again is two",
         {{0.8f, 0.1f}, {0.1f, 0.05f}, {0.8f, 0.1f}, {0, 0.1f}},
         2},
        // 0.4 s delay, then every 0.15 s: steps at 0, 0.4, 0.55, 0.7, 0.85.
        {"held, it walks", {{1, 0.9f}, {0, 0.1f}}, 5},
        {"the other way is not this way", {{-1, 0.5f}, {0, 0.1f}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gamepad::Reset();
        Gamepad::FeedConnected(7, "Test pad");
        int presses = 0;
        for (const Step& s : c.steps) {
            Gamepad::FeedAxis(7, PadAxis::LeftX, s.x);
            presses += Frames(s.seconds, PadButton::DpadRight);
        }
        EXPECT_EQ(presses, c.rightPresses);
    }
}

TEST_F(GamepadTest, AFrameAfterAnIdleWaitDoesNotCountTowardsTheRepeat) {
    // The first frame after a push may carry a long delta (the window slept until the event).
    Gamepad::FeedAxis(7, PadAxis::LeftX, 1);
    Gamepad::NewFrame(1.0f / 3);
    int presses = Gamepad::GetButtonDown(PadButton::DpadRight) ? 1 : 0;
    presses += Frames(0.3f, PadButton::DpadRight);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(Gamepad::directionHeld());
    Gamepad::FeedAxis(7, PadAxis::LeftX, 0);
    EXPECT_FALSE(Gamepad::directionHeld());
}

TEST_F(GamepadTest, TheStickAlongTheHeldDpadIsNoSecondPress) {
    Gamepad::FeedButton(7, PadButton::DpadLeft, true);
    EXPECT_EQ(Frames(0.1f, PadButton::DpadLeft), 1);
    Gamepad::FeedAxis(7, PadAxis::LeftX, -1);
    EXPECT_EQ(Frames(0.1f, PadButton::DpadLeft), 0);
    // The vertical axis is its own pair of directions (y down: -1 is up).
    Gamepad::FeedAxis(7, PadAxis::LeftY, -1);
    EXPECT_EQ(Frames(0.1f, PadButton::DpadUp), 1);
    EXPECT_TRUE(Gamepad::GetButton(PadButton::DpadUp));
    EXPECT_FALSE(Gamepad::GetButton(PadButton::DpadDown));
}

TEST_F(GamepadTest, PluggingOutLetsGoOfEverythingAndStrangersAreIgnored) {
    std::vector<bool> told;
    auto listener = Gamepad::onConnectionChanged.Add([&](bool on) { told.push_back(on); });
    Gamepad::FeedButton(7, PadButton::A, true);
    Gamepad::FeedAxis(7, PadAxis::LeftX, 1);
    Gamepad::FeedDisconnected(7);
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_FALSE(Gamepad::GetButton(PadButton::A));
    Frames(0.1f, PadButton::DpadRight);
    EXPECT_EQ(Frames(1.0f, PadButton::DpadRight), 0) << "no stick left walking without its controller";

    // Events of a controller that is not connected change nothing.
    Gamepad::FeedButton(3, PadButton::B, true);
    Gamepad::FeedAxis(3, PadAxis::LeftX, 1);
    EXPECT_EQ(Frames(0.1f, PadButton::B), 0);
    EXPECT_FALSE(Gamepad::GetButton(PadButton::DpadRight));

    // Two controllers: either one plays; pulling one out keeps the other.
    Gamepad::FeedConnected(1, "One");
    Gamepad::FeedConnected(2, "Two");
    Gamepad::FeedConnected(2, "Two");  // reported twice
    EXPECT_EQ(Gamepad::count(), 2);
    Gamepad::FeedDisconnected(1);
    Gamepad::FeedButton(2, PadButton::Start, true);
    EXPECT_EQ(Frames(0.05f, PadButton::Start), 1);
    EXPECT_EQ(told, (std::vector<bool>{false, true, true, false}));
    Gamepad::onConnectionChanged.Remove(listener);
}

TEST_F(GamepadTest, RumbleReachesTheMotorsOnlyWithAController) {
    std::vector<int> felt;
    Gamepad::SetRumbler([&](float strength, int ms) {
        EXPECT_LE(strength, 1.0f);
        felt.push_back(ms);
    });
    Gamepad::Rumble(3.0f, 0.15f);
    EXPECT_EQ(felt, std::vector<int>{150});
    EXPECT_EQ(Gamepad::rumbles(), 1);
    Gamepad::FeedDisconnected(7);
    Gamepad::Rumble(0.5f, 0.1f);
    EXPECT_EQ(Gamepad::rumbles(), 1);
    EXPECT_EQ(felt.size(), 1u);
}

TEST(GamepadNames, ButtonNamesReadBack) {
    for (int i = 1; i < static_cast<int>(PadButton::Count); ++i) {
        const auto b = static_cast<PadButton>(i);
        EXPECT_EQ(engine::PadButtonFromName(engine::PadButtonName(b)), b);
    }
    EXPECT_EQ(engine::PadButtonFromName("start"), PadButton::Start);
    EXPECT_EQ(engine::PadButtonFromName("Z"), PadButton::None);
}

}  // namespace
