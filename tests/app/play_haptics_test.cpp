// The buzzes of play: a chain of three merges, a new highest block and a lost game buzz; a shot
// that merges nothing or a chain of two does not; with vibration off nothing buzzes and the game
// plays exactly the same. Felt impacts reach a connected controller and the device's vibrator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/vibration_manager.h"
#include "engine/input/haptics.h"
#include "support/game_scripts.h"
#include "support/headless_game.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)
using nlohmann::json;

namespace {

struct PlayStep {
    const char* what;
    std::string script;  // empty: fill the board around its top left slot, then shoot there
    json impacts;        // felt during the step, vibration on
};

// Script lines that fill every slot but the top left one with alternating 8s and 16s (nothing
// merges) over the board the dump shows, then shoot a 2 into that column: the board is full.
std::string FillAndLose(const json& board) {
    std::string lines;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x) {
            if (x == 0 && y == 6) continue;
            const std::string at = std::to_string(x) + " " + std::to_string(y) + " " +
                                   std::to_string(((x + y) % 2) ? 8 : 16) + "\n";
            lines += (board[y][x] == "" ? "place " : "set-block ") + at;
        }
    return lines + "queue 2\nshoot 0\nuntil screen WaitGameOver 5";
}

// From a fresh game begun with the 2 block, each step on the board the one before left.
std::vector<PlayStep> ScriptedSteps() {
    return {
        {"a shot that merges nothing", "place 0 0 8\nqueue 4\nshoot 0\nuntil idle 5", json::array()},
        {"a new highest block (2048)",
         "place 4 0 1024\nqueue 1024\nshoot 4\nuntil screen NextBlock 5\nwait 0.3\npress playButton\n"
         "until screen NewQueueBlock 3\nwait 0.3\npress OKButton\nuntil idle 5",
         json::array({"medium"})},
        {"a chain of two below the highest", "place 1 0 16\nplace 2 0 8\nqueue 8\nshoot 2\nuntil idle 5",
         json::array()},
        {"a chain of three below the highest", "place 3 0 64\nplace 1 0 128\nqueue 32\nshoot 2\nuntil idle 5",
         json::array({"light"})},
        {"a lost game", "", json::array({"heavy"})},
    };
}

class PlayHapticsTest : public test_support::HeadlessGameTest {
  protected:
    void TearDown() override {
        HeadlessGameTest::TearDown();
        VibrationManager::ResetForTests();
        engine::Haptics::Reset();
    }

    // Plays every step; the impacts felt in each and the game's state after it.
    std::vector<std::pair<json, json>> PlaySteps() {
        std::vector<std::pair<json, json>> seen;
        Play(test_support::kIntoPlayFromTwo);
        json d = Dump();  // what the way into play left
        for (const PlayStep& s : ScriptedSteps()) {
            Play(s.script.empty() ? FillAndLose(d["board"]) : s.script);
            d = Dump();
            seen.emplace_back(d["impacts"], json{{"board", d["board"]},
                                                 {"queue", d["queue"]},
                                                 {"score", d["score"]},
                                                 {"highestBlock", d["highestBlock"]},
                                                 {"gameState", d["gameState"]}});
        }
        return seen;
    }
};

TEST_F(PlayHapticsTest, ChainsOfThreeNewHighestBlocksAndLostGamesBuzz) {
    std::vector<int> vibrator;
    engine::Haptics::SetVibrator([&](int ms) { vibrator.push_back(ms); });
    Launch();
    Play("pad add\nuntil screen Main 5");
    const std::vector<std::pair<json, json>> seen = PlaySteps();
    const std::vector<PlayStep> steps = ScriptedSteps();
    ASSERT_EQ(seen.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(seen[i].first, steps[i].impacts) << steps[i].what;
    EXPECT_EQ(seen.back().second["gameState"], "WaitGameOver");
    // Each felt impact went to the controller's motors and to the device's vibrator.
    EXPECT_EQ(Dump()["gamepad"]["rumbles"], 3);
    EXPECT_EQ(vibrator, (std::vector<int>{150, 80, 300}));
}

TEST_F(PlayHapticsTest, WithVibrationOffNothingBuzzesAndTheGameIsTheSame) {
    Launch();
    const std::vector<std::pair<json, json>> on = PlaySteps();
    Stop();

    test_support::TempDir quiet{"twofold-quiet"};
    engine::Application::SetPersistentDataPath(quiet.path().string());
    engine::PlayerPrefs::Open((quiet.path() / "prefs.json").string());
    engine::PlayerPrefs::SetInt(VibrationManager::vibrationKey, 1);
    Launch();
    Play("pad add\nuntil screen Main 5");
    ASSERT_FALSE(VibrationManager::isOn());
    const std::vector<std::pair<json, json>> off = PlaySteps();
    ASSERT_EQ(off.size(), on.size());
    for (size_t i = 0; i < on.size(); ++i) {
        EXPECT_EQ(off[i].first, json::array()) << ScriptedSteps()[i].what;
        EXPECT_EQ(off[i].second, on[i].second) << ScriptedSteps()[i].what;
    }
    EXPECT_EQ(Dump()["gamepad"]["rumbles"], 0);
}

}  // namespace
