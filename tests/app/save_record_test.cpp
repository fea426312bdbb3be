// The game's saves as a player's data folder sees them. A kill or a power cut between any two
// system calls of a settled shot's save, a daily reward's claim, a quest's claim or a purchase paid
// with videos leaves the values that change together (the board and the score, the coins and the
// claim record, the boosters and the videos counted) all old or all new. Also: an older game's
// folder loads, a board that cannot be restored is told, and a data folder replaced under the
// running game stops its saving, told too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "data/data_save.h"
#include "data/player_statistics.h"
#include "data/power_cut/recorded_disk.h"
#include "data/save_file_format.h"
#include "engine/io/file_ops.h"
#include "engine/io/folder_lock.h"
#include "engine/io/joint_replace.h"
#include "engine/io/save_health.h"
#include "engine/io/save_writer.h"
#include "events/game_event_manager.h"
#include "game_core/wallet.h"
#include "gameplay/board/board.h"
#include "meta/daily_quest/daily_quest_manager.h"
#include "support/game_scripts.h"
#include "support/headless_game.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using nlohmann::json;

// The values of a data folder that belong together: stored preferences under `keys`, profile
// fields under `fields`.
struct Joint {
    std::vector<std::string> keys, fields;
};

std::string Text(const PlayerPrefs::Value& v) {
    return std::visit(
        [](const auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                return x;
            else
                return std::to_string(x);
        },
        v);
}

std::string Text(const Kelvor::Data::SavedValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, Kelvor::Data::SavedBigNumber>)
                return std::to_string(x.Value) + "e" + std::to_string(x.exponent);
            else
                return std::to_string(x);
        },
        v);
}

// What a start of the game finds of `joint` in `dir` (a copy: the start may finish a commit or move
// a damaged file aside): its lock, the commit a crash cut short finished, then both files read as
// the game reads them.
std::string LoadedState(const fs::path& dir, const Joint& joint) {
    std::string error;
    const engine::FolderLock lock = engine::FolderLock::Acquire(dir.string(), error);
    engine::FinishInterruptedCommit(dir.string());
    std::string out;
    PlayerPrefs::Entries entries;
    if (fs::exists(dir / "prefs.json")) {
        const auto text = engine::ReadWholeFile((dir / "prefs.json").string());
        const auto parsed = text ? PlayerPrefs::Parse(*text) : std::nullopt;
        if (!parsed) return "damaged prefs.json";
        entries = *parsed;
    }
    for (const std::string& key : joint.keys) {
        const auto it = entries.find(key);
        out += key + "=" + (it == entries.end() ? "(none)" : Text(it->second)) + "\n";
    }
    Kelvor::Data::DataWrapper profile;
    const ProcessResult r = profile.Load("db1", dir.string()).Result();
    if (!r.IsSuccess()) return "damaged db1.db: " + r.message;
    std::vector<Kelvor::Data::SavedField> fields;
    if (const auto bytes = engine::ReadWholeFile((dir / "db1.db").string())) {
        auto decoded = Kelvor::Data::DecodeSaveFile(
            std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        fields = decoded.fields;
    }
    for (const std::string& id : joint.fields) {
        std::string value = "(none)";
        for (const auto& f : fields)
            if (f.id == id) value = Text(f.data);
        out += id + "=" + value + "\n";
    }
    return out;
}

struct Scenario {
    const char* name;
    std::function<void()> setUp;  // the game up to the moment before `action`
    const char* action;           // script lines, every system call of them cut
    Joint joint;
};

class SaveRecordTest : public test_support::HeadlessGameTest {
  protected:
    test_support::TempDir scratch{"twofold-save-cut"};

    void TearDown() override {
        engine::SetFileOpsForTests(nullptr);
        HeadlessGameTest::TearDown();
        engine::SaveWriter::ResetForTests();
        engine::SaveHealth::ResetForTests();
    }
    static void Raise(const char* event, int32_t value) {
        GameEventManager::Raise(GameEventID::Hash(event), value, true);
    }
    // A game in play whose first shot has settled (and been saved).
    void ToASettledShot() {
        StartAt("2027-01-31T10:00:00");
        Play(test_support::kIntoPlay);
        Play("place 0 0 4\nplace 1 0 2\nqueue 2\nshoot 1\nuntil idle 5");
    }
    void WatchAVideoFor(const std::string& button) {
        Play("press " + button +
             "\nuntil ad REWARD Showing 3\nwait 6.5\nad close\nuntil ad REWARD NotReady 2\nwait 0.3");
    }
    std::string StateOf(const power_cut::Files& files, const Joint& joint) {
        const fs::path copy = scratch.path() / "start";
        power_cut::WriteFolder(copy, files);
        return LoadedState(copy, joint);
    }
    // Plays the scenario's action with every system call recorded, then checks what a start finds
    // after a kill or a power cut at each of them; the number of crash states checked. With
    // `background` the flushes run on the writer's worker, as in a window.
    size_t CutEveryCall(const Scenario& sc, bool background = false) {
        SCOPED_TRACE(sc.name);
        sc.setUp();
        const power_cut::Files before = power_cut::ReadFolder(dir);
        power_cut::RecordingFileOps recorder;
        engine::SetFileOpsForTests(&recorder);
        engine::SaveWriter::FlushInBackground(background);
        Play(sc.action);
        engine::SaveWriter::FlushInBackground(false);
        engine::SetFileOpsForTests(nullptr);
        const bool onWorker = std::any_of(recorder.ops.begin(), recorder.ops.end(),
                                          [](const power_cut::Op& op) { return op.otherThread; });
        EXPECT_EQ(onWorker, background) << "where the flushes ran";
        Stop();
        // The disk as the action left it (closing the game afterwards may save more).
        const power_cut::Files after =
            power_cut::Simulate(before, recorder.ops, recorder.ops.size(), {true, 0});
        const std::string old = StateOf(before, sc.joint), now = StateOf(after, sc.joint);
        EXPECT_NE(old, now) << "the action changed none of the values: " << old;
        EXPECT_FALSE(recorder.ops.empty());
        size_t states = 0;
        for (size_t steps = 0; steps <= recorder.ops.size(); ++steps)
            for (const auto& [how, files] : power_cut::CrashStates(before, recorder.ops, steps)) {
                const std::string found = StateOf(files, sc.joint);
                EXPECT_TRUE(found == old || found == now)
                    << how << " after call " << steps << " of " << recorder.ops.size() << " found\n"
                    << found << "instead of the old\n"
                    << old << "or the new\n"
                    << now;
                ++states;
            }
        fs::remove_all(dir);
        fs::create_directories(dir);
        return states;
    }
    Scenario SettledShot() {
        return {"a settled shot that merges",
                [this] {
                    ToASettledShot();
                    Play("place 4 0 2");
                },
                "queue 2\nshoot 4\nuntil idle 5\nwait 0.1",
                {{Board::boardDataKey, Board::queueDataKey}, {PlayerStatisticsIds::SCORE}}};
    }
};

}  // namespace

TEST_F(SaveRecordTest, ACutAtAnyCallOfAJointSaveLoadsTheOldOrTheNewValuesTogether) {
    const std::vector<Scenario> scenarios = {
        SettledShot(),
        {"a daily reward's claim",
         [this] {
             StartAt("2027-01-31T10:00:00");
             Play("press dailyRewardButton\nuntil screen DailyReward 2\nwait 0.4");
         },
         "press clampButton\nwait 0.5",
         {{"REWARD_CLAMP_DATETIME", "CLAMP_INDEX"}, {PlayerStatisticsIds::COIN}}},
        {"a quest's claim",
         [this] {
             StartAt("2027-03-05T09:00:00");
             Raise("WatchVideoAds", 1);
             Play("wait 0.2\npress dailyQuestButton\nuntil screen DailyQuest 2\nwait 0.4");
         },
         "press questWatchVideoAdsButton\nwait 0.3",
         {{DailyQuestManager::StoredKey(QuestID::WatchVideoAds)}, {PlayerStatisticsIds::COIN}}},
        {"a purchase paid with videos",
         [this] {
             StartAt("2027-01-31T10:00:00");
             Play("press shopButton\nuntil screen Shop 2\nwait 0.4");
             WatchAVideoFor("store_smash_packButton");
             WatchAVideoFor("store_smash_packButton");
         },
         "press store_smash_packButton\nuntil ad REWARD Showing 3\nwait 6.5\nad close\nuntil ad REWARD "
         "NotReady 2\nwait 0.3",
         {{"store_smash_pack"}, {PlayerStatisticsIds::SMASH}}},
    };
    size_t states = 0;
    for (const Scenario& sc : scenarios) states += CutEveryCall(sc);
    std::printf("save record: %zu crash states checked\n", states);
}

// The same with the flushes on the writer's worker, as a window runs them: the recorded calls of
// both threads in the order they ran.
TEST_F(SaveRecordTest, ASettledShotFlushedOnTheWorkerLoadsTheOldOrTheNewValuesTogether) {
    std::printf("save record, flushed on the worker: %zu crash states checked\n",
                CutEveryCall(SettledShot(), true));
}

// A folder as the game wrote it before the profile had a checksum loads whole; the next save adds
// the checksum.
TEST_F(SaveRecordTest, AnOlderGamesFolderLoads) {
    ToASettledShot();
    const json playing = Dump();
    Stop();
    fs::remove(dir / "db1.db.sum");
    StartAt("2027-01-31T11:00:00");
    json d = Dump();
    EXPECT_EQ(d["profile"], playing["profile"]);
    EXPECT_FALSE(HasToast(d, Board::kDroppedBoardText));
    Play("press tapTopPlay\nuntil ingame Ready 3");  // below a target: straight into play
    d = Dump();
    EXPECT_EQ(d["score"], playing["score"]) << "the unfinished game resumes";
    EXPECT_EQ(d["board"], playing["board"]);
    Wallet::Player().Earn(1, "a test");
    Play("wait 0.1");
    EXPECT_TRUE(fs::exists(dir / "db1.db.sum"));
}

// An unfinished board that cannot be read is dropped, and the player hears of it.
TEST_F(SaveRecordTest, ADroppedBoardIsTold) {
    ToASettledShot();
    Stop();
    OpenPrefs();
    PlayerPrefs::SetString(Board::boardDataKey, "{\"Items\":[{\"position\":");
    PlayerPrefs::Close();
    StartAt("2027-01-31T11:00:00");
    Play("press tapTopPlay\nwait 1");
    EXPECT_TRUE(HasToast(Dump(), Board::kDroppedBoardText)) << Dump()["screens"].dump();
}

// Deleting the data folder under a running game lets a second game start there; this one must then
// stop saving (the two would overwrite each other) and say so.
TEST_F(SaveRecordTest, AReplacedDataFolderStopsSavingAndTellsThePlayer) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> replace;
    };
    const std::vector<Case> cases = {
        {"the folder deleted and made again by another game",
         [](const fs::path& d) {
             fs::remove_all(d);
             fs::create_directories(d);
             std::ofstream(d / engine::FolderLock::kFileName) << "";
         }},
        {"the lock file deleted", [](const fs::path& d) { fs::remove(d / engine::FolderLock::kFileName); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        engine::FolderLock lock = engine::FolderLock::Acquire(dir.string(), error);
        ASSERT_TRUE(lock.held()) << error;
        StartAt("2027-01-31T10:00:00");
        Wallet::Player().Earn(1, "a test");
        Play("wait 0.1");
        ASSERT_FALSE(engine::SaveHealth::failing());
        c.replace(dir);
        const auto prefsBefore = engine::ReadWholeFile((dir / "prefs.json").string());
        const auto profileBefore = engine::ReadWholeFile((dir / "db1.db").string());
        Wallet::Player().Earn(5, "a test");
        PlayerPrefs::SetInt("probe", 1);
        Play("wait 0.5");
        EXPECT_TRUE(engine::SaveWriter::stopped());
        EXPECT_TRUE(HasToast(Dump(), engine::SaveWriter::kLockLostText)) << Dump()["screens"].dump();
        EXPECT_EQ(engine::ReadWholeFile((dir / "db1.db").string()), profileBefore)
            << "saved into a folder another game may hold";
        EXPECT_EQ(engine::ReadWholeFile((dir / "prefs.json").string()), prefsBefore);
        Stop();
        engine::SaveWriter::ResetForTests();
        engine::SaveHealth::ResetForTests();
        lock = engine::FolderLock();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}
