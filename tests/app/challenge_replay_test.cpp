// The daily challenge's kept replays through the game binary: a recorded run keeps the replay of
// a day's best try under replays/ of its data folder, and `--replay` plays it to the try's final
// board and score; a practice try replaces it only as the day's new best; a try crossing midnight
// keeps its start date; only the last 30 days are kept; a damaged file is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/atomic_file.h"
#include "replay/replay_file.h"
#include "support/game_binary.h"
#include "support/game_scripts.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test_support::GameRun;

std::string Bytes(const fs::path& p) {
    return engine::ReadWholeFile(p.string()).value_or("");
}

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A challenge try from the main menu, `merge` set up as its first shot (a 2 onto a 2 scores 4, an
// 8 onto an 8 scores 16, none scores 0), then the board filled and the continue declined.
std::string ChallengeTry(int merge) {
    std::string s = R"(until screen Main 8
wait 0.3
press challengeButton
until screen DailyChallenge 3
wait 0.4
press challengePlayButton
until screen Gameplay 3
wait 0.5
until ingame Ready 5
)";
    if (merge > 0)
        s += "place 0 0 " + std::to_string(merge) + "\nqueue " + std::to_string(merge) +
             "\nshoot 0\nuntil idle 5\nset-block 0 0 16\n";
    else
        s += "queue 2\nshoot 0\nuntil idle 5\nset-block 0 0 16\n";
    std::string fill = test_support::FillAllBut(4, 6);
    // (0,0) holds the first shot's block already.
    fill.erase(0, fill.find('\n') + 1);
    return s + fill +
           "queue 4\nshoot 4\nuntil screen WaitGameOver 5\nwait 0.3\npress nothanksButton\n"
           "until screen YesNo 2\nwait 0.3\npress yesButton\nuntil screen Gameover 3\nwait 2.5\n"
           "key Escape\nuntil screen Main 5\nwait 0.5\n";
}

// The value of a state text's "score" line (its big number written as mantissa e exponent).
double FinalScore(const std::string& state) {
    std::istringstream in(state);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("score ", 0) == 0) {
            const std::string number = line.substr(6);
            const size_t e = number.rfind('e');
            return std::stod(number.substr(0, e)) * std::pow(10.0, std::stod(number.substr(e + 1)));
        }
    return -1;
}

class ChallengeReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(data);
        std::ifstream in(std::string(TWOFOLD_BINARY_DIR) + "/assets/config/ads.json");
        json ads = json::parse(in);
        ads["fillRate"] = 0.0;  // no interstitial between a try and its end
        Write(dir / "ads.json", ads.dump());
    }

    // A recorded headless run at local time `now` playing `script`; its dump as JSON.
    json Run(const std::string& now, const std::string& script) {
        Write(dir / "run.txt", script + "dump " + (dir / "dump.json").string() + "\n");
        const GameRun r =
            test_support::RunGame("--headless --seed 3 --now " + now + " --data-dir " + data.string() +
                                      " --ads-config " + (dir / "ads.json").string() + " --record " +
                                      (dir / "run.tfr").string() + " --script " + (dir / "run.txt").string(),
                                  env);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(dir / "dump.json");
        return json::parse(in, nullptr, false);
    }
    GameRun Replay(const std::string& file) {
        return test_support::RunGame("--headless --replay " + file, env);
    }
    fs::path Kept(const std::string& date) const { return data / "replays" / ("challenge-" + date + ".tfr"); }

    test_support::TempDir folder{"twofold-challenge-replay"};
    const fs::path& dir = folder.path();
    // The per-user data folder of these runs (a kept replay is named from there).
    const fs::path data = dir / "xdg" / TWOFOLD_APP_ID;
    const std::string env = "XDG_DATA_HOME=" + (dir / "xdg").string();
};

TEST_F(ChallengeReplayTest, ACountedTryIsKeptAndReplaysToItsFinalBoardAndScore) {
    const json d = Run("2027-01-31T10:00:00", ChallengeTry(2));
    ASSERT_EQ(d["challenge"]["days"].size(), 1u) << d["challenge"].dump();
    const double score = d["challenge"]["days"][0]["score"];
    EXPECT_EQ(score, 4);
    ASSERT_TRUE(fs::exists(Kept("2027-01-31")));

    std::string error;
    const auto kept = twofold::replay::ReadReplay(Bytes(Kept("2027-01-31")), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(FinalScore(kept->finalState), score) << kept->finalState;
    EXPECT_NE(kept->finalState.find("row 6 16e0 8e0 16e0 8e0 4e0"), std::string::npos)
        << "the try's full final board:\n"
        << kept->finalState;
    EXPECT_GT(kept->watchFrom, 0u) << "watched from the try, not from the launch";
    EXPECT_LT(kept->watchFrom, kept->frames());
    EXPECT_LT(kept->frames(), twofold::replay::ReadReplay(Bytes(dir / "run.tfr"), error)->frames())
        << "it ends with the try, before the run did";

    // Named as the calendar names it, from the data folder.
    const GameRun replayed = Replay("replays/challenge-2027-01-31.tfr");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("the same final state as recorded"), std::string::npos) << replayed.output;
}

TEST_F(ChallengeReplayTest, APracticeTryReplacesTheReplayOnlyAsTheDaysNewBest) {
    Run("2027-01-31T10:00:00", ChallengeTry(2));
    const std::string counted = Bytes(Kept("2027-01-31"));
    ASSERT_FALSE(counted.empty());

    json d = Run("2027-01-31T11:00:00", ChallengeTry(0));
    EXPECT_EQ(d["challenge"]["days"][0]["practiceTries"], 1);
    EXPECT_EQ(Bytes(Kept("2027-01-31")), counted) << "a practice try below the day's best is not kept";

    d = Run("2027-01-31T12:00:00", ChallengeTry(8));
    EXPECT_EQ(d["challenge"]["days"][0]["practiceBest"], 16);
    EXPECT_EQ(d["challenge"]["days"][0]["score"], 4) << "the counted result stays";
    const std::string best = Bytes(Kept("2027-01-31"));
    ASSERT_NE(best, counted) << "the new best run replaced the day's replay";
    std::string error;
    EXPECT_EQ(FinalScore(twofold::replay::ReadReplay(best, error)->finalState), 16) << error;
    const GameRun replayed = Replay(Kept("2027-01-31").string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
}

TEST_F(ChallengeReplayTest, ATryCrossingMidnightIsKeptUnderTheDateItBeganOn) {
    // The local time of a recorded run moves on with its clock: midnight comes during the try.
    std::string script = ChallengeTry(2);
    script.insert(script.find("set-block"), "wait 15\n");
    const json d = Run("2027-01-31T23:59:50", script);
    EXPECT_EQ(d["challenge"]["today"], "2027-02-01");
    ASSERT_EQ(d["challenge"]["days"].size(), 1u);
    EXPECT_EQ(d["challenge"]["days"][0]["date"], "2027-01-31");
    EXPECT_TRUE(fs::exists(Kept("2027-01-31")));
    EXPECT_FALSE(fs::exists(Kept("2027-02-01")));
    const GameRun replayed = Replay(Kept("2027-01-31").string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
}

TEST_F(ChallengeReplayTest, OnlyTheLast30DaysOfReplaysAreKept) {
    fs::create_directories(data / "replays");
    const char* const older[] = {"challenge-2026-12-01.tfr", "challenge-2027-01-01.tfr"};
    const char* const kept[] = {"challenge-2027-01-02.tfr", "challenge-2027-01-30.tfr", "game-000001.tfr",
                                "challenge-notadate.tfr", "challenge-2027-13-01.tfr"};
    for (const char* name : older) Write(data / "replays" / name, "old");
    for (const char* name : kept) Write(data / "replays" / name, "kept");
    Run("2027-01-31T10:00:00", ChallengeTry(2));
    for (const char* name : older) EXPECT_FALSE(fs::exists(data / "replays" / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(data / "replays" / name)) << name;
    EXPECT_TRUE(fs::exists(Kept("2027-01-31")));
}

TEST_F(ChallengeReplayTest, ADamagedReplayIsRefusedWithAClearMessage) {
    Run("2027-01-31T10:00:00", ChallengeTry(2));
    const std::string good = Bytes(Kept("2027-01-31"));
    ASSERT_GT(good.size(), 100u);
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x20;
    const struct {
        std::string bytes, message;
    } cases[] = {
        {flipped, "the replay file is damaged (checksum)"},
        {good.substr(0, good.size() - 20), "the replay file is truncated"},
    };
    for (const auto& c : cases) {
        Write(dir / "damaged.tfr", c.bytes);
        const GameRun r = Replay((dir / "damaged.tfr").string());
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("damaged.tfr: " + c.message), std::string::npos) << r.output;
    }
}

}  // namespace
