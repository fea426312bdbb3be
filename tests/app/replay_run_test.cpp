// Replays end to end through the game binary: a scripted headless game recorded with --record
// replays with --replay to the same final state; the same file with one input moved names the
// first frame whose state differs; files that are no replays are refused before the game starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
using twofold::replay::ReplayEventKind;
using twofold::replay::ReplayFile;

using test_support::GameRun;

GameRun Game(const std::string& args) {
    return test_support::RunGame(args);
}

ReplayFile Read(const fs::path& p) {
    std::string error;
    // An unreadable file is parsed as an empty string, so it fails with the parser's error. The
    // check doesn't stop the test, which is why an empty ReplayFile is returned as a fallback.
    auto r = twofold::replay::ReadReplay(engine::ReadWholeFile(p.string()).value_or(""), error);
    EXPECT_TRUE(r) << error;
    return r.value_or(ReplayFile{});
}

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

class ReplayRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Pause and focus, the app-open ad closed, a key, presses by name, a test tool's edit and the random
        // shots of autoplay to the end of a game.
        Write(dir / "play.txt", std::string(test_support::kIntoPlay) + R"(place 2 0 8
shoot 2
until idle 5
focus lost
pause on
pause off
focus gained
wait 3
ad close
until screen Pause 3
wait 0.5
press playButton
until idle 5
key 1
key Space
until idle 5
pad add
pad stick 1 0
wait 0.2
pad stick 0 0
pad press A
until idle 5
pad remove
autoplay state WaitGameOver 600
wait 1
)");
        Write(dir / "menu.txt", "until screen Main 5\nwait 1\n");
        fs::create_directories(dir / "data");
        // What an earlier run stored is part of the start.
        const GameRun first = Game("--headless --seed 9 --data-dir " + (dir / "data").string() +
                                   " --script " + (dir / "menu.txt").string());
        ASSERT_EQ(first.exitCode, 0) << first.output;
        // Uses the data folder the menu run has just filled, but another seed: 4 instead of 9. The
        // check for seed 4 therefore shows that the recording holds this run's own start.
        recorded = Game("--headless --seed 4 --data-dir " + (dir / "data").string() + " --script " +
                        (dir / "play.txt").string() + " --record " + (dir / "game.tfr").string());
        ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    }

    test_support::TempDir folder{"twofold-replay-run"};
    // A reference into folder, so folder has to stay declared before it.
    const fs::path& dir = folder.path();
    GameRun recorded;
};

TEST_F(ReplayRunTest, ARecordedGameReplaysToTheSameFinalState) {
    const ReplayFile r = Read(dir / "game.tfr");
    EXPECT_EQ(r.seed, 4u);
    EXPECT_FALSE(r.window);
    EXPECT_NE(r.finalState.find("state WaitGameOver"), std::string::npos) << r.finalState;
    bool prefs = false;
    // Looks for the file by name only; its content is not compared.
    for (const auto& [name, content] : r.dataFiles) prefs = prefs || name == "prefs.json";
    EXPECT_TRUE(prefs) << "the earlier run's preferences are part of the start";
    for (auto kind :
         {ReplayEventKind::PointerDown, ReplayEventKind::KeyDown, ReplayEventKind::Focus,
          ReplayEventKind::Pause, ReplayEventKind::Press, ReplayEventKind::Tool, ReplayEventKind::PadAdded,
          ReplayEventKind::PadAxisMoved, ReplayEventKind::PadButtonDown, ReplayEventKind::PadRemoved})
        EXPECT_TRUE(std::any_of(r.events.begin(), r.events.end(), [&](const auto& e) {
            return e.kind == kind;
        })) << static_cast<int>(kind);

    const GameRun replay = Game("--headless --replay " + (dir / "game.tfr").string());
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("the same final state as recorded"), std::string::npos) << replay.output;
}

// Reduced motion only changes how things look: a game recorded with full motion replays frame for
// frame, every state digest the same, where the system asks for less.
TEST_F(ReplayRunTest, AReplayUnderReducedMotionReachesEveryRecordedState) {
    ::setenv("TWOFOLD_REDUCED_MOTION", "1", 1);
    const GameRun replay = Game("--headless --replay " + (dir / "game.tfr").string());
    ::unsetenv("TWOFOLD_REDUCED_MOTION");
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("the same final state as recorded"), std::string::npos) << replay.output;
}

TEST_F(ReplayRunTest, OneMovedInputNamesTheFirstFrameThatDiffers) {
    ReplayFile r = Read(dir / "game.tfr");
    // The last tap of the game comes 20 frames later.
    auto down = std::find_if(r.events.rbegin(), r.events.rend(),
                             [](const auto& e) { return e.kind == ReplayEventKind::PointerDown; });
    // The search runs backwards, so rend() means the recording holds no tap at all, and
    // dereferencing it would be invalid.
    ASSERT_NE(down, r.events.rend());
    const uint32_t from = down->frame;
    // Moves the pointer event together with the other input of its frame. Named presses and tool
    // edits keep their frame.
    for (auto& e : r.events)
        if (e.frame == from && e.kind != ReplayEventKind::Press && e.kind != ReplayEventKind::Tool)
            e.frame += 20;
    // Moved events may now lie behind later ones, so frame order is restored. The stable sort
    // keeps the recorded order of events that share a frame.
    std::stable_sort(r.events.begin(), r.events.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    // The recorded state first changes because of that tap at the first digest from its frame on.
    uint32_t expected = 0;
    // Digests need not exist for each frame. With a tap at frame 105 and digests at 100 and 110,
    // the first one that can differ is 110.
    for (const auto& d : r.digests)
        if (d.frame >= from) {
            expected = d.frame;
            break;
        }
    Write(dir / "moved.tfr", twofold::replay::WriteReplay(r));

    const GameRun replay = Game("--headless --replay " + (dir / "moved.tfr").string());
    // A replay that runs but diverges exits with 3, distinct from 0 for a match and 1 for a
    // refused file.
    EXPECT_EQ(replay.exitCode, 3) << replay.output;
    EXPECT_NE(replay.output.find("from frame " + std::to_string(expected) + " on"), std::string::npos)
        << "tap moved from frame " << from << "\n"
        << replay.output;
}

// A run that ends on an edit that failed keeps only the edits that were made: its replay agrees.
TEST_F(ReplayRunTest, AFailedEditIsNotRecorded) {
    for (const char* failing : {"place 3 4 16", "set-block 4 0 8", "ad close"}) {
        Write(dir / "failing.txt",
              std::string(test_support::kIntoPlay) + "place 2 0 8\nwait 0.5\n" + failing + "\n");
        const GameRun run =
            Game("--headless --seed 4 --script " + (dir / "failing.txt").string() + " --data-dir " +
                 (dir / "fresh").string() + " --record " + (dir / "failed.tfr").string());
        ASSERT_EQ(run.exitCode, 2) << failing << ": " << run.output;
        const ReplayFile r = Read(dir / "failed.tfr");
        EXPECT_EQ(std::count_if(r.events.begin(), r.events.end(),
                                [](const auto& e) { return e.kind == ReplayEventKind::Tool; }),
                  1)
            << failing;
        const GameRun replay = Game("--headless --replay " + (dir / "failed.tfr").string());
        EXPECT_EQ(replay.exitCode, 0) << failing << ": " << replay.output;
        fs::remove_all(dir / "fresh");
    }
}

// A replay file is outside input: the recorded edits it may repeat are the ones a recording notes,
// one command a record, shaped as the live commands take them. Anything else refuses the whole
// file before the game starts, and nothing it names is written.
TEST_F(ReplayRunTest, EditsAReplayMayNotRunRefuseTheFile) {
    const fs::path written = dir / "written";
    const struct {
        std::string line, message;
    } cases[] = {
        {"dump " + written.string(), "\"dump\" is not an edit a replay may repeat"},
        {"screenshot " + written.string(), "\"screenshot\" is not an edit a replay may repeat"},
        {"quit", "\"quit\" is not an edit a replay may repeat"},
        {"place 2 0 8\ndump " + written.string(), "more than one line"},
        {"place 9 0 8", "the arguments of \"place\" do not fit it"},
        {"set-block 0 x 8", "the arguments of \"set-block\" do not fit it"},
        {"queue", "the arguments of \"queue\" do not fit it"},
        {"admin overlay maybe", "the arguments of \"admin\" do not fit it"},
        {"ad open", "the arguments of \"ad\" do not fit it"},
        {"place 2 0 \"8", "a double quote is not closed"},
    };
    const ReplayFile recordedFile = Read(dir / "game.tfr");
    for (const auto& c : cases) {
        ReplayFile r = recordedFile;
        auto tool = std::find_if(r.events.begin(), r.events.end(),
                                 [](const auto& e) { return e.kind == ReplayEventKind::Tool; });
        ASSERT_NE(tool, r.events.end());
        tool->text = c.line;
        Write(dir / "hostile.tfr", twofold::replay::WriteReplay(r));
        const GameRun replay = Game("--headless --replay " + (dir / "hostile.tfr").string());
        EXPECT_EQ(replay.exitCode, 1) << c.line << ": " << replay.output;
        EXPECT_NE(replay.output.find(c.message), std::string::npos) << c.line << ": " << replay.output;
        EXPECT_FALSE(fs::exists(written)) << c.line;
    }
}

TEST_F(ReplayRunTest, DamagedForeignAndOtherVersionFilesAreRefused) {
    const std::string good = engine::ReadWholeFile((dir / "game.tfr").string()).value_or("");
    std::string otherVersion = good, olderVersion = good;
    otherVersion[8] = 7;
    olderVersion[8] = 1;
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    const struct {
        std::string name, bytes, message;
    } cases[] = {
        {"truncated.tfr", good.substr(0, good.size() - 9), "truncated"},
        {"damaged.tfr", flipped, "damaged"},
        {"foreign.tfr", "# a scenario script\nwait 1\n", "not a Twofold replay file"},
        {"version.tfr", otherVersion, "format version 7"},
        {"older.tfr", olderVersion, "format version 1, recorded before a tap on the start-block picker"},
    };
    for (const auto& c : cases) {
        Write(dir / c.name, c.bytes);
        const GameRun replay = Game("--headless --replay " + (dir / c.name).string());
        EXPECT_EQ(replay.exitCode, 1) << c.name << ": " << replay.output;
        EXPECT_NE(replay.output.find(c.message), std::string::npos) << c.name << ": " << replay.output;
    }
}

}  // namespace
