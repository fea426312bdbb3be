// Kills, power cuts and I/O errors at every step of every save: the profile, the stored
// preferences and the saved board. After a simulated kill or power cut at any recorded step (see
// CrashStates), the next start finds the old state or the new one, whole. A save whose
// write, flush, close, rename or folder flush fails (EIO, ENOSPC) says so and leaves the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "data/data_save.h"
#include "engine/app/application.h"
#include "engine/io/atomic_file.h"
#include "engine/io/folder_lock.h"
#include "engine/io/joint_replace.h"
#include "engine/io/save_health.h"
#include "engine/io/save_writer.h"
#include "engine/prefs/player_prefs.h"
#include "gameplay/board/board_save.h"
#include "power_cut/recorded_disk.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace power_cut;  // NOLINT(google-build-using-namespace)
using engine::PlayerPrefs;

std::string Padding(int k) {
    return std::string(1500, static_cast<char>('a' + k % 26));
}

// A board as the game leaves one, different for every k: columns of blocks standing on the floor.
SavedBoard Board(int k) {
    SavedBoard b;
    b.Items.resize(35);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < (k + x) % 8 && y < 7; ++y) {
            SavedCell& c = b.Items[static_cast<size_t>(y * 5 + x)];
            c.position = {x, y};
            c._value = BigNumber(static_cast<double>(1u << (1 + (k * 3 + x + y) % 20)), 0).compressed();
        }
    return b;
}

// One thing that is saved: how to save state k in the current data folder, whether the last save
// said it worked, and what a fresh start finds in a folder (k, 0 for nothing, -1 for anything else).
struct Target {
    const char* name;
    std::function<void()> open;  // the running game, on the current data folder
    std::function<void(int)> save;
    std::function<bool()> saved;
    std::function<void()> close;
    std::function<int(const fs::path&)> load;
    const char* file;
};

std::unique_ptr<Kelvor::Data::DataSave> ProfileStore() {
    auto s = std::make_unique<Kelvor::Data::DataSave>();
    s->fileName = "db1";
    s->Add(std::make_unique<Kelvor::Data::SaveInt>("Coin", 0));
    s->Add(std::make_unique<Kelvor::Data::SaveBigNumber>("HiScore", BigNumber()));
    s->Add(std::make_unique<Kelvor::Data::SaveString>("currentBG", ""));
    return s;
}

// A start's first steps on a data folder: its lock, then the commit a crash cut short finished.
engine::FolderLock StartOn(const fs::path& dir) {
    std::string error;
    engine::FolderLock lock = engine::FolderLock::Acquire(dir.string(), error);
    engine::FinishInterruptedCommit(dir.string());
    return lock;
}

// What a start finds in `dir/prefs.json` (read as Open reads it, without touching the running
// store): k from the entries that `check` accepts, 0 for no file, -1 for anything else.
int PrefsState(const fs::path& dir, const std::function<int(const PlayerPrefs::Entries&, int)>& check) {
    const engine::FolderLock lock = StartOn(dir);
    const fs::path file = dir / "prefs.json";
    if (!fs::exists(file)) return 0;
    auto text = engine::ReadWholeFile(file.string());
    auto entries = text ? PlayerPrefs::Parse(*text) : std::nullopt;
    if (!entries) return -1;
    auto k = entries->find("k");
    if (k == entries->end() || !std::holds_alternative<int32_t>(k->second)) return -1;
    return check(*entries, std::get<int32_t>(k->second));
}

std::string Text(const PlayerPrefs::Entries& e, const std::string& key) {
    auto it = e.find(key);
    return it != e.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : std::string();
}

std::vector<Target> Targets() {
    static std::unique_ptr<Kelvor::Data::DataSave> profile;
    std::vector<Target> out;
    out.push_back({
        "profile",
        [] {
            profile = ProfileStore();
            profile->Load();
        },
        [](int k) {
            profile->Set<int32_t>("Coin", k);
            profile->Set<BigNumber>("HiScore", BigNumber(k, 3));
            profile->Set<std::string>("currentBG", Padding(k));
            profile->Save();
        },
        [] { return !engine::SaveHealth::failing(); },
        [] { profile.reset(); },
        [](const fs::path& dir) {
            const engine::FolderLock lock = StartOn(dir);
            engine::Application::SetPersistentDataPath(dir.string());
            auto s = ProfileStore();
            const ProcessResult r = s->Load().Result();
            if (!r.IsSuccess()) return -1;
            if (r.message == "Nothing to load") return 0;
            int32_t k = 0;
            BigNumber hi;
            std::string bg;
            s->Get<int32_t>("Coin", k);
            s->Get<BigNumber>("HiScore", hi);
            s->Get<std::string>("currentBG", bg);
            return hi == BigNumber(k, 3) && bg == Padding(k) ? k : -1;
        },
        "db1.db",
    });
    static bool prefsSaved = true;
    auto prefsTarget = [](const char* name, bool board) {
        return Target{
            name,
            [] { PlayerPrefs::Open(engine::Application::persistentDataPath() + "/prefs.json"); },
            [board](int k) {
                PlayerPrefs::SetInt("k", k);
                if (board)
                    PlayerPrefs::SetString("saveBoard", Board(k).ToJson());
                else
                    PlayerPrefs::SetString("pad", Padding(k));
                prefsSaved = PlayerPrefs::Save();
            },
            [] { return prefsSaved && !engine::SaveHealth::failing(); },
            [] { PlayerPrefs::Close(); },
            [board](const fs::path& dir) {
                return PrefsState(dir, [board](const PlayerPrefs::Entries& e, int k) {
                    if (!board) return Text(e, "pad") == Padding(k) ? k : -1;
                    auto saved = SavedBoard::FromJson(Text(e, "saveBoard"));
                    if (!saved || !saved->CheckWhole(5, 7).empty()) return -1;
                    return saved->ToJson() == Board(k).ToJson() ? k : -1;
                });
            },
            "prefs.json",
        };
    };
    out.push_back(prefsTarget("stored preferences", false));
    out.push_back(prefsTarget("saved board", true));
    return out;
}

struct PowerCut : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("twofold-power-cut-" + std::to_string(::getpid()));
    fs::path live = root / "live", crashed = root / "crashed";
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(live);
        engine::Application::SetPersistentDataPath(live.string());
        engine::SaveHealth::ResetForTests();
        engine::SaveWriter::ResetForTests();  // no back-off left by an earlier test
    }
    void TearDown() override {
        engine::SetFileOpsForTests(nullptr);
        PlayerPrefs::Close();
        engine::SaveHealth::ResetForTests();
        engine::SaveWriter::ResetForTests();  // no back-off left by an earlier test
        fs::remove_all(root);
    }
};

constexpr int kSaves = 6;

}  // namespace

TEST_F(PowerCut, EveryStepOfEverySaveLeavesTheOldOrTheNewStateWhole) {
    size_t crashes = 0;
    for (const Target& t : Targets()) {
        fs::remove_all(live);
        fs::create_directories(live);
        engine::Application::SetPersistentDataPath(live.string());
        t.open();
        const Files before = ReadFolder(live);
        RecordingFileOps recorder;
        engine::SetFileOpsForTests(&recorder);
        std::vector<size_t> ends;  // the step after the last one of save k (index k - 1)
        for (int k = 1; k <= kSaves; ++k) {
            t.save(k);
            ASSERT_TRUE(t.saved()) << t.name;
            ends.push_back(recorder.ops.size());
        }
        engine::SetFileOpsForTests(nullptr);
        t.close();
        ASSERT_GE(recorder.ops.size(), static_cast<size_t>(kSaves * 7))
            << t.name << ": several writes a save";

        for (size_t steps = 0; steps <= recorder.ops.size(); ++steps) {
            int done = 0;
            while (done < kSaves && ends[static_cast<size_t>(done)] <= steps) ++done;
            for (const auto& [how, files] : CrashStates(before, recorder.ops, steps)) {
                WriteFolder(crashed, files);
                const int found = t.load(crashed);
                EXPECT_TRUE(found == done || found == done + 1)
                    << t.name << ": " << how << " after step " << steps << " of " << recorder.ops.size()
                    << " found state " << found << ", expected " << done << " or " << done + 1;
                ++crashes;
            }
        }
        engine::Application::SetPersistentDataPath(live.string());
    }
    std::printf("power cut: %zu simulated kills and power cuts, nothing lost\n", crashes);
}

TEST_F(PowerCut, AnIoErrorAtAnyStepIsReportedAndKeepsTheOldFile) {
    size_t injected = 0;
    for (const Target& t : Targets()) {
        for (int error : {EIO, ENOSPC}) {
            for (size_t failAt = 0;; ++failAt) {
                fs::remove_all(live);
                fs::create_directories(live);
                engine::Application::SetPersistentDataPath(live.string());
                engine::SaveHealth::ResetForTests();
                engine::SaveWriter::ResetForTests();  // no back-off left by an earlier test
                t.open();
                t.save(1);
                ASSERT_TRUE(t.saved()) << t.name;
                const std::string old = ReadFolder(live).at(t.file);

                FailingFileOps failing(failAt, error);
                engine::SetFileOpsForTests(&failing);
                t.save(2);
                engine::SetFileOpsForTests(nullptr);
                if (failing.failed.empty()) {  // the save had fewer steps: every one has failed once
                    EXPECT_GE(failAt, 6u) << t.name;
                    t.close();
                    break;
                }
                ++injected;
                const std::string what = std::string(t.name) + ": " + failing.failed + " failing with " +
                                         std::strerror(error) + " at call " + std::to_string(failAt);
                const Files now = ReadFolder(live);
                for (const auto& [name, content] : now)
                    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << what << " left " << name;
                const int state = t.load(live);
                if (t.saved()) {
                    // Only the commit record's removal may fail unseen: the save was whole by then.
                    EXPECT_EQ(failing.failed, "unlink") << what << " was reported as saved";
                    EXPECT_EQ(state, 2) << what;
                } else {
                    // A failure before the new state was durable keeps the old file; after it (a
                    // folder flush, a later rename) the new state is whole.
                    EXPECT_TRUE(state == 1 || state == 2) << what << ": found " << state;
                    if (state == 1) {
                        EXPECT_EQ(now.at(t.file), old) << what;
                    }
                }

                t.open();  // the load above may have replaced the running store's folder state
                t.save(3);
                EXPECT_TRUE(t.saved()) << what << ": the next save works again";
                EXPECT_EQ(t.load(live), 3) << what;
                t.close();
            }
        }
    }
    std::printf("I/O errors: %zu injected, every one reported, no file lost\n", injected);
}

// The end of a frame commits the profile and the board together: a kill or a power cut at any
// step leaves both at the old state or both at the new one, never the new board beside the old
// score.
TEST_F(PowerCut, TheFrameEndCommitOfProfileAndBoardIsJoint) {
    auto profile = ProfileStore();
    profile->Load();
    PlayerPrefs::Open((live / "prefs.json").string());
    const Files before = ReadFolder(live);
    RecordingFileOps recorder;
    engine::SetFileOpsForTests(&recorder);
    std::vector<size_t> ends;
    for (int k = 1; k <= kSaves; ++k) {
        profile->Set<int32_t>("Coin", k);
        profile->Set<BigNumber>("HiScore", BigNumber(k, 3));
        profile->Set<std::string>("currentBG", Padding(k));
        profile->RequestSave();
        PlayerPrefs::SetInt("k", k);
        PlayerPrefs::SetString("saveBoard", Board(k).ToJson());
        ASSERT_TRUE(engine::SaveWriter::CommitAtFrameEnd());
        ASSERT_FALSE(engine::SaveHealth::failing());
        ends.push_back(recorder.ops.size());
    }
    engine::SetFileOpsForTests(nullptr);
    EXPECT_FALSE(profile->saveRequested());
    // Three files (the profile, its checksum, the preferences) renamed into place a frame.
    const auto count = [&](Op::Kind kind) {
        return std::count_if(recorder.ops.begin(), recorder.ops.end(),
                             [&](const Op& o) { return o.kind == kind; });
    };
    EXPECT_EQ(count(Op::Rename), 3 * kSaves) << "not written as one commit";

    const std::vector<Target> targets = Targets();
    const Target& profileTarget = targets[0];
    const Target& boardTarget = targets[2];
    size_t states = 0;
    for (size_t steps = 0; steps <= recorder.ops.size(); ++steps) {
        int done = 0;
        while (done < kSaves && ends[static_cast<size_t>(done)] <= steps) ++done;
        for (const auto& [how, files] : CrashStates(before, recorder.ops, steps)) {
            WriteFolder(crashed, files);
            const int p = profileTarget.load(crashed), b = boardTarget.load(crashed);
            EXPECT_TRUE(p == b && (p == done || p == done + 1))
                << how << " after step " << steps << ": profile " << p << ", board " << b << ", expected "
                << done << " or " << done + 1 << " for both";
            ++states;
        }
    }
    std::printf("joint commit: %zu cut points, %zu crash states checked\n", recorder.ops.size() + 1, states);
    engine::Application::SetPersistentDataPath(live.string());
}
