// The player's progress in the whole game, headless: the lifetime counters after scripted games
// and over restarts, an achievement told once and kept, and the daily challenge (the day's seed,
// one counted try, a try crossing midnight, the player's own game put aside and brought back, the
// result shared through the clipboard).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/canvas/graphic.h"
#include "engine/core/scene.h"
#include "engine/time/local_date_time.h"
#include "gameplay/block/cell_color_configs.h"
#include "meta/challenge/challenge_flow.h"
#include "support/headless_game.h"
#include "ui/widgets/ui_theme.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test starts the game at a fixed local time, drives it with scripts and reads the outcome
// from Dump(). The helpers depend on where the one before left off: the Start ones begin at the
// main menu, and PlayToTheEnd needs an empty board, which is why SmashAll comes before it.
class ProgressBehaviourTest : public test_support::HeadlessGameTest {
  protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        AdsConfig({{"fillRate", 0.0}});  // no interstitial between a game and its end
    }

    // Waits for the StartBlock screen, so it fits only where that screen comes up; tests that go
    // on with a saved game press tapTopPlay and wait for Gameplay instead.
    void StartFreshGame() {
        Play(
            "wait 0.3\npress tapTopPlay\nuntil screen StartBlock 3\nwait 0.3\npress blockButton2\n"
            "press playButton\nuntil ingame Ready 3");
    }
    // Serves both to begin the day's try and to go on with one left unfinished, since both lead
    // through the same button to Gameplay.
    void StartChallenge() {
        Play(
            "wait 0.3\npress challengeButton\nuntil screen DailyChallenge 3\nwait 0.4\n"
            "press challengePlayButton\nuntil screen Gameplay 3\nwait 0.5\nuntil ingame Ready 5");
    }
    // A 2 onto a 2 beside a 4: two merges in one chain, an 8 (score 12).
    void PlayChain() { Play("place 0 0 4\nplace 1 0 2\nqueue 2\nshoot 1\nuntil idle 5"); }
    // Smashes every block on the board.
    void SmashAll() {
        // Read once, before the first smash, so the taps rely on the blocks staying where this
        // snapshot saw them. The dump is indexed row first, board[y][x], while tap-slot takes x
        // first.
        const json board = Dump()["board"];
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (board[y][x] != "")
                    Play("press smashButton\nuntil ingame SMASH 1\ntap-slot " + std::to_string(x) + " " +
                         std::to_string(y) + "\nuntil idle 5");
    }
    // From an empty board: a full board of alternating 16 and 8, the continue declined.
    void PlayToTheEnd() {
        // On an empty board this 4 comes to rest at column 4, row 0, the first of the two slots
        // the loop below leaves out.
        std::string fill = "queue 4\nshoot 4\nuntil idle 5\n";
        // Places 33 of the 35 slots. Neighbours differ in the parity of x + y, so a 16 only ever
        // touches 8s (or the 4) and nothing merges; slot 4 6 stays open for the last shot.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 7; ++y)
                if (!(x == 4 && (y == 0 || y == 6)))
                    fill += "place " + std::to_string(x) + " " + std::to_string(y) + " " +
                            std::to_string((x + y) % 2 ? 8 : 16) + "\n";
        // The last 4 lands in slot 4 6 between two 8s (4 + 5 and 3 + 6 are both odd), so it cannot
        // merge and the board is full. Declining the continue has to be confirmed on the YesNo
        // screen before Gameover appears.
        Play(fill +
             "queue 4\nshoot 4\nuntil screen WaitGameOver 5\nwait 0.3\npress nothanksButton\n"
             "until screen YesNo 2\nwait 0.3\npress yesButton\nuntil screen Gameover 3\nwait 0.3");
    }
    // Leaves a game in progress without ending it, so its board and queue stay in the prefs.
    void Home() {
        Play("press pauseButton\nuntil screen Pause 2\nwait 0.3\npress homeButton\nuntil screen Main 5");
    }
    // Counts instead of just finding, so a test can tell an achievement told once from one told
    // twice or not at all.
    static int Toasts(const json& d, const std::string& text) {
        int n = 0;
        for (const auto& t : d["screens"]["toasts"]) n += t["text"] == text ? 1 : 0;
        return n;
    }
    static bool Unlocked(const json& d, const std::string& id) {
        for (const auto& a : d["achievements"])
            if (a["id"] == id) return a["unlocked"];
        // A misspelt id fails the test here; returning false alone would let an EXPECT_FALSE on it
        // pass.
        ADD_FAILURE() << "no achievement " << id;
        return false;
    }
    // The queue after each of a fixed run of shots of today's challenge, in a fresh data folder.
    std::vector<json> ChallengeQueues(const std::string& now, uint64_t launchSeed) {
        // The game is stopped before its data folder is deleted. The first call gets here before
        // the test has started any game itself.
        Stop();
        fs::remove_all(dir);
        fs::create_directories(dir);
        AdsConfig({{"fillRate", 0.0}});
        // Set between the stop and the next start, so that the new launch is the one that takes
        // it.
        settings.seed = launchSeed;
        StartAt(now);
        StartChallenge();
        // Gives eight queues: the one dealt at the start and one after each of seven shots. The
        // columns are fixed, so two runs differ only in their date, hour and launch seed.
        std::vector<json> queues{Dump()["queue"]};
        for (int column : {0, 2, 4, 1, 3, 0, 2}) {
            Play("shoot " + std::to_string(column) + "\nuntil idle 5");
            queues.push_back(Dump()["queue"]);
        }
        return queues;
    }
};

TEST_F(ProgressBehaviourTest, TheCountersFollowScriptedGamesAndOutliveARestart) {
    StartAt("2027-01-31T10:00:00");
    StartFreshGame();
    PlayChain();
    // The chain left a single 8, which makes exactly one smash for the count below.
    SmashAll();
    PlayToTheEnd();
    json s = Dump()["stats"];
    EXPECT_EQ(s["gamesPlayed"], 1);
    EXPECT_EQ(s["gamesOver"], 1);
    // The chain merges 2 + 2 into 4 and 4 + 4 into 8. PlayToTheEnd adds no merge, so both the
    // total and the longest chain are 2.
    EXPECT_EQ(s["merges"], 2);
    EXPECT_EQ(s["longestChain"], 2);
    EXPECT_EQ(s["smashes"], 1);
    EXPECT_EQ(s["swaps"], 0);
    EXPECT_EQ(s["daysPlayed"], 1);
    EXPECT_EQ(s["bestBlock"], "8") << "placed blocks are made by no one; the merges made an 8";
    EXPECT_EQ(s["bestNoBoosterScore"], 0) << "a smash was used";
    EXPECT_EQ(s["user"], json({{"level", 1}, {"win", 0}, {"lose", 1}}));
    EXPECT_GT(s["playSeconds"].get<double>(), 0);
    EXPECT_EQ(Dump()["prefs"]["ust-lost-"], 1) << "the analytics summary's losses are stored";

    // Still the same date and no game is begun, so the whole of the stats must match, daysPlayed
    // and playSeconds included.
    RestartAt("2027-01-31T18:00:00");
    const json d = Dump();
    EXPECT_EQ(d["stats"], s) << "kept over a restart";
    // The analytics summary at the end of loading carries them.
    json user;
    // Keeps the last USER event. Without one, user stays null and the comparisons below fail. The
    // event carries its numbers as strings, unlike the stats.
    for (const auto& e : d["analytics"])
        if (e["event"] == "USER") user = e["params"];
    EXPECT_EQ(user["LEVEL"], "1");
    EXPECT_EQ(user["Win"], "0");
    EXPECT_EQ(user["Lose"], "1");
    // A new date with one shot and no ending: games and days played go up, games over does not.
    RestartAt("2027-02-01T09:00:00");
    StartFreshGame();
    Play("queue 4\nshoot 2\nuntil idle 5");
    s = Dump()["stats"];
    EXPECT_EQ(s["gamesPlayed"], 2);
    EXPECT_EQ(s["daysPlayed"], 2);
    EXPECT_EQ(s["gamesOver"], 1) << "a game in progress is not over";
}

TEST_F(ProgressBehaviourTest, AGameOverThatMadeA2048IsAWin) {
    StartAt("2027-01-31T10:00:00");
    StartFreshGame();
    // Two 1024s make a 2048, a new highest block, which opens two screens in turn; both have to be
    // closed before the game can come to idle.
    Play(
        "place 0 0 1024\nqueue 1024\nshoot 0\nuntil screen NextBlock 5\nwait 0.3\npress playButton\n"
        "until screen NewQueueBlock 3\nwait 0.3\npress OKButton\nuntil idle 5");
    // Takes the 2048 off the board again, so the win and the best block below must come from what
    // was made, not from what is left at the end.
    SmashAll();
    PlayToTheEnd();
    const json s = Dump()["stats"];
    EXPECT_EQ(s["bestBlock"], "2048");
    EXPECT_EQ(s["wins"], 1);
    EXPECT_EQ(s["user"], json({{"level", 1}, {"win", 1}, {"lose", 0}})) << "level 2 begins above 2048";
}

TEST_F(ProgressBehaviourTest, AnAchievementIsToldOnceAndKeptOverARestart) {
    StartAt("2027-01-31T10:00:00");
    EXPECT_FALSE(Unlocked(Dump(), "firstMerge"));
    StartFreshGame();
    // Read while the toast shows ("idle" would wait for it to go).
    Play("place 0 0 4\nplace 1 0 2\nqueue 2\nshoot 1\nuntil ingame Ready 5\nwait 0.2");
    json d = Dump();
    EXPECT_TRUE(Unlocked(d, "firstMerge"));
    EXPECT_EQ(Toasts(d, "Achievement: First merge"), 1) << d["screens"].dump();
    EXPECT_FALSE(Unlocked(d, "chain3"));
    // Comparing the whole stored value also shows that no other achievement was unlocked.
    EXPECT_EQ(d["prefs"]["achievements-unlocked"], "firstMerge");

    RestartAt("2027-01-31T11:00:00");
    d = Dump();
    EXPECT_TRUE(Unlocked(d, "firstMerge"));
    // Goes on with the saved game. Its 8 lies at the bottom of column 0 or 1, so an 8 shot into
    // column 0 lands against it and merges: another merge, which must not be told as the first.
    Play(
        "press tapTopPlay\nuntil screen Gameplay 3\nwait 0.5\nuntil ingame Ready 5\n"
        "queue 8\nshoot 0\nuntil ingame Ready 5\nwait 0.2");
    d = Dump();
    EXPECT_EQ(Toasts(d, "Achievement: First merge"), 0) << "not told again";
    EXPECT_EQ(d["prefs"]["achievements-unlocked"], "firstMerge");
}

TEST_F(ProgressBehaviourTest, TheChallengeDealsOneGameADayToEveryone) {
    // The first two runs share the date but not the hour or the seed; the third takes the first
    // one's seed and hour again, so only the date can make its queues differ.
    const std::vector<json> first = ChallengeQueues("2027-01-31T10:00:00", 5);
    const std::vector<json> again = ChallengeQueues("2027-01-31T21:30:00", 99);
    const std::vector<json> next = ChallengeQueues("2027-02-01T10:00:00", 5);
    EXPECT_EQ(first, again) << "the same date deals the same queues, whatever the launch's own seed";
    EXPECT_NE(first, next) << "another date deals another game";
}

TEST_F(ProgressBehaviourTest, OnlyTheDaysFirstTryCountsAndALeftTryGoesOn) {
    StartAt("2027-01-31T10:00:00");
    StartChallenge();
    // The 4 comes to rest at the bottom of column 1, the slot looked at after the restart as
    // board[0][1].
    Play("queue 4\nshoot 1\nuntil idle 5");
    EXPECT_EQ(Dump()["challenge"]["active"], json({{"date", "2027-01-31"}, {"counted", true}}));

    // Closed mid-try: the next start goes on with it, still the counted one.
    RestartAt("2027-01-31T10:30:00");
    EXPECT_EQ(Dump()["challenge"]["active"]["counted"], true) << Dump()["prefs"].dump();
    StartChallenge();
    EXPECT_EQ(Dump()["board"][0][1], "4") << "the try's board came back";
    SmashAll();
    PlayToTheEnd();
    json c = Dump()["challenge"];
    EXPECT_TRUE(c["active"].is_null());
    ASSERT_EQ(c["days"].size(), 1u);
    EXPECT_EQ(c["days"][0]["finished"], true);
    // Remembered to compare with after the practice try.
    const json counted = c["days"][0]["score"];

    RestartAt("2027-01-31T12:00:00");
    StartChallenge();
    EXPECT_EQ(Dump()["challenge"]["active"]["counted"], false) << "a second try that day is practice";
    // Two 2s merge here, which nothing did in the counted try, so a practice score written over
    // the counted one would show.
    Play("queue 2\nshoot 0\nqueue 2\nshoot 0\nuntil idle 5");
    SmashAll();
    PlayToTheEnd();
    c = Dump()["challenge"];
    EXPECT_EQ(c["days"][0]["score"], counted) << "practice leaves the counted result";
    EXPECT_EQ(c["days"][0]["practiceTries"], 1);
    EXPECT_EQ(Dump()["stats"]["challengesPlayed"], 1);
}

TEST_F(ProgressBehaviourTest, ATryStartedBeforeMidnightFinishesOnItsOwnDate) {
    StartAt("2027-01-31T23:59:00");
    StartChallenge();
    Play("queue 4\nshoot 1\nuntil idle 5");
    // The clock passes midnight while the game keeps running, so the date changes in the middle of
    // the try.
    engine::LocalClock::Set(engine::LocalDateTime::Parse("2027-02-01T00:03:00"));
    SmashAll();
    PlayToTheEnd();
    json c = Dump()["challenge"];
    // A single entry also means that finishing after midnight opened none for the new date.
    ASSERT_EQ(c["days"].size(), 1u);
    EXPECT_EQ(c["days"][0]["date"], "2027-01-31");
    EXPECT_EQ(c["days"][0]["finished"], true);
    EXPECT_EQ(c["last"]["date"], "2027-01-31");
    RestartAt("2027-02-01T00:05:00");
    StartChallenge();
    EXPECT_EQ(Dump()["challenge"]["active"], json({{"date", "2027-02-01"}, {"counted", true}}))
        << "the new day's counted try is still there";
}

TEST_F(ProgressBehaviourTest, TheChallengeGivesThePlayersOwnGameBackAndSharesItsResult) {
    StartAt("2027-01-31T10:00:00");
    StartFreshGame();
    PlayChain();
    // Taken in play, before going home, to compare with what the player sees on coming back.
    const json board = Dump()["board"];
    const json queue = Dump()["queue"];
    Home();
    const json before = Dump();
    ASSERT_TRUE(before["prefs"].contains("saveBoard"));
    ASSERT_TRUE(before["prefs"].contains("saveQueue"));

    StartChallenge();
    EXPECT_FALSE(Dump()["prefs"].contains("saveBoard")) << "the challenge starts on an empty board";
    Play("queue 2\nshoot 3\nuntil idle 5");
    SmashAll();
    PlayToTheEnd();
    json d = Dump();
    // Checked on the game-over screen, before the player's game is opened again: the end of the
    // try itself puts the save and the profile back and drops the stash.
    EXPECT_EQ(d["prefs"]["saveBoard"], before["prefs"]["saveBoard"]);
    EXPECT_EQ(d["prefs"]["saveQueue"], before["prefs"]["saveQueue"]);
    EXPECT_EQ(d["profile"]["Score"], before["profile"]["Score"]);
    EXPECT_EQ(d["profile"]["BlockHight"], before["profile"]["BlockHight"]);
    EXPECT_FALSE(d["prefs"].contains("challengeStash"));

    // PLAY AGAIN on the try's game-over screen goes on with the player's own game.
    Play("wait 2.5\npress playButton\nuntil screen Gameplay 3\nwait 0.5\nuntil ingame Ready 5");
    d = Dump();
    EXPECT_EQ(d["board"], board);
    EXPECT_EQ(d["score"], before["score"]);
    EXPECT_EQ(d["queue"], queue) << "the queue the player saw comes back too";

    RestartAt("2027-01-31T10:40:00");
    Play(
        "press challengeButton\nuntil screen DailyChallenge 3\n"
        "wait 0.4\npress shareButton");
    d = Dump();
    const std::string shared = d["challenge"]["clipboard"];
    EXPECT_EQ(shared, d["challenge"]["share"]);
    // rfind from position 0 matches only at the very start, so this checks the heading and leaves
    // the score itself open.
    EXPECT_EQ(shared.rfind("Twofold daily 2027-01-31\nScore ", 0), 0u) << shared;

    // Play goes on with the player's own game.
    Play(
        "press closeButton\nuntil screen Main 3\nwait 0.3\npress tapTopPlay\nuntil screen Gameplay 3\n"
        "wait 0.5\nuntil ingame Ready 5");
    // The resumed game was closed by the restart in between, so this also shows that it is saved
    // again as the player's own.
    EXPECT_EQ(Dump()["score"], before["score"]);
    EXPECT_EQ(Dump()["board"], board);
}

// A day's tile on the calendar is coloured as its best block, face and lip; a day without a
// finished try is a plain box, its lip of its own face's colour too.
TEST_F(ProgressBehaviourTest, TheCalendarsTilesHaveLipsOfTheirOwnFace) {
    StartAt("2027-01-31T10:00:00");
    StartChallenge();
    // The challenge starts on an empty board, so there may be nothing to smash; the call keeps to
    // what PlayToTheEnd needs.
    SmashAll();
    PlayToTheEnd();
    RestartAt("2027-01-31T10:40:00");
    Play("press challengeButton\nuntil screen DailyChallenge 3\nwait 0.4");
    int plain = 0;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "day" + std::to_string(i);
        engine::GameObject* tile = host->scene().FindByName(name);
        ASSERT_NE(tile, nullptr) << name;
        const auto* face = tile->GetComponent<engine::Image>();
        ASSERT_NE(face, nullptr) << name;
        EXPECT_EQ(face->shadowColor, CellColorConfigs::GetShadowColor(face->color)) << name;
        // A tile in the panel's inset colour is a plain one; of the 30 only today's has a finished
        // try, which leaves 29.
        plain += face->color == Kelvor::UI::Theme::kPanelInset ? 1 : 0;
    }
    EXPECT_EQ(plain, 29) << "only today was played";
}

TEST_F(ProgressBehaviourTest, ADayWithAKeptReplayHasABadgeThatPlaysIt) {
    StartAt("2027-01-31T10:00:00");
    fs::create_directories(dir / "replays");
    const fs::path yesterday = dir / "replays" / DailyChallengeFlow::ReplayFileName("2027-01-30");
    // The watcher set below only records the path it is given, so the file just has to exist under
    // the day's name.
    std::ofstream(yesterday) << "kept";
    std::vector<std::string> watched;
    // Takes the watcher away however the test ends, an early return included. It is declared after
    // watched and so destroyed before it, and the lambda never outlives the vector it refers to.
    struct Unset {
        ~Unset() { DailyChallengeFlow::SetReplayWatcher({}); }
    } unset;
    DailyChallengeFlow::SetReplayWatcher([&watched](const std::string& path) {
        watched.push_back(path);
        return true;
    });
    // The calendar's last tile is today, the one before it yesterday.
    Play("press challengeButton\nuntil screen DailyChallenge 3\nwait 0.4\npress watchDay28");
    EXPECT_EQ(watched, std::vector<std::string>{yesterday.string()});
    // Run directly, so that the refused press comes back as a result to check.
    twofold::app::ScriptRunner runner(*host);
    EXPECT_FALSE(runner.Run("press watchDay29", "scenario").ok) << "no badge on a day without a replay";

    // Where nothing can play it, the player is told so.
    DailyChallengeFlow::SetReplayWatcher({});
    Play("press watchDay28\nwait 0.2");
    EXPECT_TRUE(HasToast(Dump(), "This replay cannot be played here"));
    // The count still stands at the one replay watched earlier: the removed watcher was not called
    // again.
    EXPECT_EQ(watched.size(), 1u);
}

}  // namespace
