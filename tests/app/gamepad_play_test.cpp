// A whole game with a game controller alone, through synthesised controller events: the menus
// are walked with the d-pad and A, the stick aims one column per push, A shoots, Start pauses, X
// starts a smash and B leaves it, and the end of the game is confirmed and restarted. Controllers
// come and go during a game, and rumble follows the vibration switch.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/keyboard/keyboard_play.h"
#include "audio/vibration_manager.h"
#include "engine/input/gamepad.h"
#include "support/headless_game.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using nlohmann::json;

class GamepadPlayTest : public test_support::HeadlessGameTest {
  protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        Launch();
    }
    void TearDown() override {
        HeadlessGameTest::TearDown();
        VibrationManager::ResetForTests();
    }

    app::KeyboardPlay& Player() { return *host->scene().FindObjectOfType<app::KeyboardPlay>(true); }
    std::string Focused() {
        engine::Button* b = Player().focused();
        return b ? b->gameObject()->name() : "";
    }
    // Steps the focus with the d-pad until `name` has it (at most a screenful of buttons).
    void PadTo(const std::string& name) {
        for (int i = 0; i < 12 && Focused() != name; ++i) Play("pad press Right");
        ASSERT_EQ(Focused(), name);
    }
    static std::string Slot(const json& d, int x, int y) {
        return d["board"][static_cast<size_t>(y)][static_cast<size_t>(x)].get<std::string>();
    }
    void StartWithA() {
        Play("pad add\nuntil screen Main 5\nwait 0.3");
        EXPECT_EQ(Focused(), "tapTopPlay");
        Play("pad press A\nuntil screen StartBlock 3\nwait 0.3");
        EXPECT_EQ(Focused(), "playButton");
        Play("pad press A\nuntil ingame Ready 3");
    }
};

TEST_F(GamepadPlayTest, AControllerAloneGoesFromTheMenuThroughAGameToGameOverAndARestart) {
    StartWithA();
    EXPECT_EQ(Dump()["gameState"], "Play");
    EXPECT_EQ(Dump()["gamepad"]["connected"], 1);

    // One push of the stick is one column, however long it is held below the repeat delay.
    ASSERT_EQ(Player().column(), 2);
    Play("pad stick 1 0\nwait 0.25\npad stick 0 0");
    EXPECT_EQ(Player().column(), 3);
    Play("pad stick 1 0.2\nwait 0.1\npad stick 0 0\npad press Left\npad press Left");
    EXPECT_EQ(Player().column(), 2) << "a second push, then the d-pad back twice";
    Play("pad press A\nuntil idle 5");
    json d = Dump();
    EXPECT_NE(Slot(d, 2, 0), "") << "A shot the head block into the cursor's column";
    EXPECT_TRUE(Player().cursor.Get()->activeSelf());

    // Start pauses and resumes; B on the pause popup resumes too.
    Play("pad press Start\nuntil screen Pause 2\nwait 0.3");
    EXPECT_EQ(Dump()["gameState"], "Pause");
    Play("pad press Start\nwait 0.6\nuntil ingame Ready 3");
    Play("pad press B\nuntil screen Pause 2\nwait 0.3\npad press B\nwait 0.6\nuntil ingame Ready 3");
    EXPECT_EQ(Dump()["gameState"], "Play");

    // X starts a smash and Y a swap (with two blocks to swap); B leaves either before the pick.
    Play("place 4 0 8\nwait 0.2");
    for (const auto& [button, state] : {std::pair{"X", "SMASH"}, std::pair{"Y", "SWAP"}}) {
        Play(std::string("pad press ") + button + "\nwait 0.5");
        ASSERT_EQ(Dump()["gamePlayState"], state);
        Play("pad press B\nwait 0.5\nuntil ingame Ready 3");
        EXPECT_EQ(Dump()["gamePlayState"], "Ready");
    }

    // A board one slot short of the top in column 2; the shot there ends the game.
    d = Dump();
    std::string fill;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 7; ++y)
            if (!(x == 2 && y == 6) && Slot(d, x, y).empty())
                fill += "place " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(((x + y) % 2) ? 8 : 16) + "\n";
    Play(fill + "queue 4\npad press A\nuntil screen WaitGameOver 5\nwait 0.3");
    PadTo("nothanksButton");
    Play("pad press A\nuntil screen YesNo 2\nwait 0.3");
    EXPECT_EQ(Focused(), "yesButton");
    Play("pad press A\nuntil screen Gameover 3\nwait 3");
    EXPECT_EQ(Dump()["gameState"], "GameOver");
    EXPECT_EQ(Focused(), "playButton");
    Play("pad press A\nuntil screen StartBlock 3\nwait 0.3\npad press A\nuntil ingame Ready 3");
    d = Dump();
    EXPECT_EQ(d["gameState"], "Play");
    EXPECT_EQ(d["score"], "0") << "a fresh game";
}

TEST_F(GamepadPlayTest, ControllersComeAndGoDuringAGame) {
    Play("until screen Main 5\nwait 0.3\nkey Return\nuntil screen StartBlock 3\nwait 0.3\nkey Return");
    Play("until ingame Ready 3");
    // Plugged in mid-game: it plays at once.
    Play("pad add 4\npad press Right 4");
    EXPECT_EQ(Player().column(), 3);
    // Pulled out with the stick pushed: the cursor does not walk on by itself.
    Play("pad stick -1 0 4\npad remove 4\nwait 1.5");
    EXPECT_EQ(Player().column(), 2);
    EXPECT_EQ(Dump()["gamepad"]["connected"], 0);
    // Its buttons are gone with it; the keyboard still plays.
    Play("pad press Right 4\nkey Right");
    EXPECT_EQ(Player().column(), 3);
    // Back again (a new id, as after re-plugging), it plays again.
    Play("pad add 5\npad press Left 5\npad press Left 5");
    EXPECT_EQ(Player().column(), 1);
}

TEST_F(GamepadPlayTest, RumbleOnlyWhileVibrationIsOnAndAControllerIsThere) {
    Play("pad add\nuntil screen Main 5\nwait 0.3\npress settingButton\nwait 0.5");
    ASSERT_TRUE(VibrationManager::isOn());
    Play("press btn_vibration\nwait 0.3");
    ASSERT_FALSE(VibrationManager::isOn());
    EXPECT_EQ(Dump()["gamepad"]["rumbles"], 0) << "switching off is felt as nothing";
    VibrationManager::TriggerLightImpact();
    VibrationManager::TriggerMediumImpact();
    EXPECT_EQ(Dump()["gamepad"]["rumbles"], 0) << "impacts while off are not felt";

    Play("press btn_vibration\nwait 0.3");
    EXPECT_TRUE(VibrationManager::isOn());
    EXPECT_EQ(Dump()["gamepad"]["rumbles"], 1) << "switching on gives its one impact";
    VibrationManager::TriggerLightImpact();
    EXPECT_EQ(Dump()["gamepad"]["rumbles"], 2);

    Play("pad remove\npress btn_vibration\nwait 0.3\npress btn_vibration\nwait 0.3");
    EXPECT_EQ(Dump()["gamepad"]["rumbles"], 2) << "no controller, nothing to rumble";
}

TEST_F(GamepadPlayTest, TheTipNamesTheControllerButtonsOnceOneIsConnected) {
    Player().showKeyTip = true;
    auto tip = [](const json& d, const std::string& part) {
        for (const auto& t : d["screens"]["toasts"])
            if (t["text"].get<std::string>().find(part) != std::string::npos)
                return t["text"].get<std::string>();
        return std::string();
    };
    // The first game without a controller: the keys alone.
    Play("until screen Main 5\nwait 0.3\nkey Return\nuntil screen StartBlock 3\nwait 0.3\nkey Return");
    Play("until ingame Ready 3\nwait 0.5");
    json d = Dump();
    EXPECT_NE(tip(d, "Space shoots"), "");
    EXPECT_EQ(tip(d, "A shoots"), "");
    // A controller plugged in later gets its line once.
    Play("wait 7\npad add\nwait 0.5");
    d = Dump();
    EXPECT_NE(tip(d, "A shoots"), "");
    EXPECT_NE(tip(d, "Start pause"), "");
    EXPECT_EQ(tip(d, "Space shoots"), "") << "the keys were told already";
    EXPECT_EQ(d["prefs"]["pad-tip-shown"], 1);
    Play("wait 7\npad remove\npad add\nwait 0.5");
    EXPECT_EQ(tip(Dump(), "A shoots"), "") << "told once";
}

TEST_F(GamepadPlayTest, TheFirstTipWithAControllerTellsBoth) {
    Player().showKeyTip = true;
    StartWithA();
    Play("wait 0.5");
    bool keys = false, pad = false;
    const json d = Dump();
    for (const auto& t : d["screens"]["toasts"]) {
        const std::string text = t["text"];
        keys = keys || text.find("Space shoots") != std::string::npos;
        pad = pad || text.find("A shoots") != std::string::npos;
    }
    EXPECT_TRUE(keys && pad) << d["screens"]["toasts"].dump();
}

}  // namespace
