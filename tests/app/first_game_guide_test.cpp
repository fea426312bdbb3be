// The guided first game, played headless with the guide switched on: its three steps follow the
// player's shots (by tap or by key), its second step sets up a merge through the queue, it ends
// for good when done or skipped, it waits under the pause popup, and a returning player or a run
// without it never meets it.
#include "gameplay/guide/first_game_guide.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/player_prefs.h"
#include "support/headless_game.h"
#include "support/screenshot.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using nlohmann::json;

class FirstGameGuideTest : public test_support::HeadlessGameTest {
  protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        settings.guide = true;
    }
    // From the launch to a new game ready for its first shot.
    void ToTheFirstShot() {
        Launch();
        Play(
            "until screen Main 8\nwait 0.3\npress tapTopPlay\nuntil screen StartBlock 3\nwait 0.3\n"
            "press playButton\nuntil ingame Ready 3\nwait 0.3");
    }
    // From the launch to the unfinished game saved before, ready for a shot.
    void OpenSavedGame() {
        Play("until screen Main 8\nwait 0.3\npress tapTopPlay\nuntil ingame Ready 3\nwait 0.3");
    }
    json Guide() { return Dump()["tutorial"]; }
    static std::string Top(const json& d, int x) {
        std::string top;
        for (const auto& row : d["board"])
            if (!row[static_cast<size_t>(x)].get<std::string>().empty()) top = row[static_cast<size_t>(x)];
        return top;
    }
    static bool Contains(const json& text, const std::string& part) {
        return text.get<std::string>().find(part) != std::string::npos;
    }
};

TEST_F(FirstGameGuideTest, ThreeStepsFollowTheShotsAndTheSecondMerges) {
    // The same steps whether the player taps the columns or uses the keys.
    const struct {
        const char* name;
        const char* shootMiddle;  // a shot into the middle column (where the hand points first)
        const char* shootAside;
    } ways[] = {
        {"mouse", "shoot 2", "shoot 0"},
        {"keys", "key 3\nkey Space", "key 1\nkey Space"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ToTheFirstShot();
        json g = Guide();
        EXPECT_EQ(g["step"], 1);
        EXPECT_EQ(g["done"], false);
        EXPECT_EQ(g["title"], "Tap a column to shoot the block");
        EXPECT_TRUE(Contains(g["hint"], "tap a column")) << g["hint"];
        EXPECT_TRUE(Contains(g["hint"], "Space shoots")) << g["hint"];
        test_support::Shoot(host->scene(), std::string("guide_step1_") + way.name);

        Play(std::string(way.shootMiddle) + "\nuntil idle 5\nwait 0.5");
        json d = Dump();
        ASSERT_EQ(d["tutorial"]["step"], 2);
        EXPECT_EQ(d["tutorial"]["title"], "Same numbers merge and double");
        // The set-up: the head is the block on top of the middle column, where the hand points.
        const std::string top = Top(d, 2);
        ASSERT_FALSE(top.empty());
        EXPECT_EQ(d["queue"][0], top);
        EXPECT_TRUE(Contains(d["tutorial"]["hint"], "Shoot the " + top + " onto the " + top));
        test_support::Shoot(host->scene(), std::string("guide_step2_") + way.name);

        Play(std::string(way.shootMiddle) + "\nuntil idle 5\nwait 0.5");
        d = Dump();
        EXPECT_NE(Top(d, 2), top) << "the two merged";
        ASSERT_EQ(d["tutorial"]["step"], 3);
        EXPECT_EQ(d["tutorial"]["title"], "The next blocks wait here");
        test_support::Shoot(host->scene(), std::string("guide_step3_") + way.name);

        Play(std::string(way.shootAside) + "\nuntil idle 5\nwait 0.3");
        g = Guide();
        EXPECT_TRUE(g["step"].is_null());
        EXPECT_EQ(g["done"], true);
        EXPECT_EQ(Dump()["prefs"][FirstGameGuide::kDoneKey], 1);

        // Shown once: the next start goes on without it.
        Stop();
        Launch();
        OpenSavedGame();
        EXPECT_TRUE(Guide()["step"].is_null());
        EXPECT_EQ(Guide()["done"], true);
        Stop();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

// A shot beside the prepared column does not merge: the set-up is made again where it can. A game
// restarted in the middle of the guide starts it again on the fresh board.
TEST_F(FirstGameGuideTest, AMissedMergeIsSetUpAgainAndARestartStartsOver) {
    ToTheFirstShot();
    Play("shoot 2\nuntil idle 5\nwait 0.5\nshoot 4\nuntil idle 5\nwait 0.5");
    json d = Dump();
    EXPECT_EQ(d["tutorial"]["step"], 2);
    EXPECT_EQ(d["queue"][0], Top(d, 2));

    Play(
        "key Escape\nuntil screen Pause 2\nwait 0.3\npress restartButton\nuntil screen StartBlock 3\nwait "
        "0.3\npress playButton\nuntil ingame Ready 3\nwait 0.3");
    d = Dump();
    EXPECT_EQ(d["tutorial"]["step"], 1);
    Play("shoot 1\nuntil idle 5\nwait 0.5");
    d = Dump();
    EXPECT_EQ(d["tutorial"]["step"], 2) << "the first shot of the new game counts";
    EXPECT_EQ(d["queue"][0], Top(d, 1));
}

TEST_F(FirstGameGuideTest, SkippedByTheButtonOrTabAndHiddenUnderThePause) {
    for (const char* skip : {"press skipGuideButton", "key Tab"}) {
        SCOPED_TRACE(skip);
        ToTheFirstShot();
        Play("key Escape\nuntil screen Pause 2\nwait 0.3");
        EXPECT_EQ(Guide()["step"], 1) << "it waits";
        EXPECT_FALSE(Guide().contains("title")) << "hidden under the popup";
        EXPECT_EQ(Dump()["gameState"], "Pause");
        Play("key Escape\nwait 0.6\nuntil ingame Ready 3\nwait 0.2");
        EXPECT_EQ(Guide()["title"], "Tap a column to shoot the block");

        Play(std::string(skip) + "\nwait 0.2");
        const json d = Dump();
        EXPECT_TRUE(d["tutorial"]["step"].is_null());
        EXPECT_EQ(d["tutorial"]["done"], true);
        EXPECT_EQ(d["gameState"], "Play") << "the game goes on";
        Stop();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

// The gamepad is named once one is connected.
TEST_F(FirstGameGuideTest, AConnectedGamepadIsNamed) {
    ToTheFirstShot();
    EXPECT_FALSE(Contains(Guide()["hint"], "Pad"));
    Play("pad add\nwait 0.1");
    EXPECT_TRUE(Contains(Guide()["hint"], "Pad: stick aims, A shoots")) << Guide()["hint"];
}

// Never in the way of someone who has played: a best score or a game brought back marks it done.
TEST_F(FirstGameGuideTest, AReturningPlayerNeverMeetsIt) {
    // A first game played without the guide (as before it existed), closed mid-game.
    settings.guide = false;
    ToTheFirstShot();
    Play("place 0 0 4\nplace 1 0 2\nqueue 2\nshoot 1\nuntil idle 5");
    EXPECT_TRUE(Guide()["step"].is_null());
    EXPECT_EQ(Guide()["done"], false);
    EXPECT_FALSE(Dump()["prefs"].contains(FirstGameGuide::kDoneKey)) << "a run without it stores nothing";
    Stop();

    settings.guide = true;
    Launch();
    OpenSavedGame();
    const json g = Guide();
    EXPECT_TRUE(g["step"].is_null());
    EXPECT_EQ(g["done"], true);
}

}  // namespace
