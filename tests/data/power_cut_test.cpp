// Kills, power cuts and I/O errors at every step of every save: the profile, the stored
// preferences and the saved board. After a simulated kill or power cut at any recorded step (see
// CrashStates), the next start finds the old state or the new one, whole. A save whose
// write, flush, close, rename or folder flush fails (EIO, ENOSPC) says so and leaves the old file.
// The same with the flushes on the save writer's worker thread (BackgroundPowerCut): a kill after
// a commit returned keeps it, a power cut leaves a whole commit, failures reach the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "data/data_save.h"
#include "engine/app/application.h"
#include "engine/core/main_thread_queue.h"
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

namespace {

struct BackgroundPowerCut : PowerCut {
    void SetUp() override {
        PowerCut::SetUp();
        engine::SaveWriter::FlushInBackground(true);
    }
};

// Where each commit of a recording made with background flushes ends its first half (the
// recording thread's calls) and its flushes (the worker's calls that follow them).
struct CommitSpan {
    size_t written = 0, flushed = 0;
};

std::vector<CommitSpan> SpansOf(const std::vector<Op>& ops) {
    std::vector<CommitSpan> out;
    for (size_t i = 0; i < ops.size(); ++i) {
        const bool worker = ops[i].otherThread;
        if (!worker && (i == 0 || ops[i - 1].otherThread)) out.emplace_back();
        if (out.empty()) continue;
        (worker ? out.back().flushed : out.back().written) = i + 1;
    }
    return out;
}

// A disk whose flushes fail while `failing` is set, or wait while `held` is set.
class TroubledDisk final : public SystemOps {
  public:
    std::atomic<bool> failing{false};
    int Fsync(int fd) override {
        WaitWhileHeld();
        if (failing) {
            errno = EIO;
            return -1;
        }
        return SystemOps::Fsync(fd);
    }
    int SyncFolder(const std::string& folder) override {
        WaitWhileHeld();
        return SystemOps::SyncFolder(folder);
    }
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }

  private:
    void WaitWhileHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !held_; });
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
};

bool HasLeftovers(const Files& files) {
    return std::any_of(files.begin(), files.end(), [](const auto& f) {
        return engine::IsCommitRecordName(f.first) || f.first.find(".tmp-") != std::string::npos;
    });
}

size_t RecordsIn(const Files& files) {
    return static_cast<size_t>(std::count_if(
        files.begin(), files.end(), [](const auto& f) { return engine::IsCommitRecordName(f.first); }));
}

// The step after which commit j's record (the j-th one created, one a commit) is on the disk for
// good: its flush, then the folder's. SIZE_MAX for a record that never was (taken over).
std::vector<size_t> DurableSteps(const std::vector<Op>& ops) {
    std::vector<size_t> out;
    std::map<int, size_t> records;  // open descriptor -> commit
    std::vector<size_t> flushed;    // commits whose record was flushed since the last folder flush
    for (size_t i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        if (op.kind == Op::Create && engine::IsCommitRecordName(op.path)) {
            records[op.fd] = out.size();
            out.push_back(std::numeric_limits<size_t>::max());
        } else if (op.kind == Op::Fsync && records.count(op.fd)) {
            flushed.push_back(records[op.fd]);
        } else if (op.kind == Op::Close) {
            records.erase(op.fd);
        } else if (op.kind == Op::SyncFolder) {
            for (size_t j : flushed) out[j] = std::min(out[j], i + 1);
            flushed.clear();
        }
    }
    return out;
}

// What frame k changes: odd frames settle a shot (the score and the board), even ones the stored
// preferences alone. State k then holds the score of k rounded down to an odd number.
void ChangeInFrame(Kelvor::Data::DataSave& profile, int k) {
    if (k % 2 == 1) {
        profile.Set<int32_t>("Coin", k);
        profile.Set<BigNumber>("HiScore", BigNumber(k, 3));
        profile.Set<std::string>("currentBG", Padding(k));
        profile.RequestSave();
    }
    PlayerPrefs::SetInt("k", k);
    PlayerPrefs::SetString("saveBoard", Board(k).ToJson());
}

}  // namespace

// The frame-end commits with their flushes on the worker: the main thread writes and flushes
// nothing but the temporaries and the record, each commit's flushes end before the next commit
// writes, a kill at any call after a commit returned finds that commit, and a power cut finds the
// last flushed commit or the one being flushed, whole.
TEST_F(BackgroundPowerCut, AKillKeepsEveryCommitThatReturnedAndAPowerCutAWholeOne) {
    auto profile = ProfileStore();
    profile->Load();
    PlayerPrefs::Open((live / "prefs.json").string());
    const std::vector<Target> targets = Targets();
    const Target &profileTarget = targets[0], &padTarget = targets[1], &boardTarget = targets[2];
    struct Scenario {
        const char* name;
        std::function<void(int)> change;
        std::function<int(const fs::path&)> state;  // k, or -1 for a torn one
    };
    const std::vector<Scenario> scenarios = {
        {"the profile and the board together",
         [&](int k) {
             profile->Set<int32_t>("Coin", k);
             profile->Set<BigNumber>("HiScore", BigNumber(k, 3));
             profile->Set<std::string>("currentBG", Padding(k));
             profile->RequestSave();
             PlayerPrefs::SetInt("k", k);
             PlayerPrefs::SetString("saveBoard", Board(k).ToJson());
         },
         [&](const fs::path& dir) {
             const int p = profileTarget.load(dir), b = boardTarget.load(dir);
             return p == b ? p : -1;
         }},
        // One file goes through the record too: a lone temporary would not outlive a kill.
        {"the stored preferences alone",
         [&](int k) {
             PlayerPrefs::SetInt("k", k);
             PlayerPrefs::SetString("pad", Padding(k));
         },
         [&](const fs::path& dir) { return padTarget.load(dir); }},
    };
    size_t states = 0;
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        // Each scenario counts from its state 0 in the same folder.
        sc.change(0);
        PlayerPrefs::Save();
        engine::SaveWriter::WaitForFlushes();
        const Files before = ReadFolder(live);
        RecordingFileOps recorder;
        engine::SetFileOpsForTests(&recorder);
        for (int k = 1; k <= kSaves; ++k) {
            // Frames pass until the flush before ends (a frame-end commit does not wait for it).
            engine::SaveWriter::WaitForFlushes();
            sc.change(k);
            ASSERT_TRUE(engine::SaveWriter::CommitAtFrameEnd());
        }
        engine::SaveWriter::WaitForFlushes();
        engine::SetFileOpsForTests(nullptr);
        ASSERT_FALSE(engine::SaveHealth::failing());

        const std::vector<CommitSpan> spans = SpansOf(recorder.ops);
        ASSERT_EQ(spans.size(), static_cast<size_t>(kSaves))
            << "commits overlapped, or flushed on the main thread";
        for (const Op& op : recorder.ops)
            EXPECT_FALSE(!op.otherThread && (op.kind == Op::Fsync || op.kind == Op::SyncFolder))
                << "the main thread waited for the disk";
        for (size_t steps = 0; steps <= recorder.ops.size(); ++steps) {
            int written = 0, flushed = 0;
            for (const CommitSpan& span : spans) {
                written += span.written <= steps;
                flushed += span.flushed <= steps;
            }
            for (const auto& [how, files] : CrashStates(before, recorder.ops, steps)) {
                WriteFolder(crashed, files);
                const int found = sc.state(crashed);
                if (how == "kill")
                    EXPECT_EQ(found, written)
                        << how << " after step " << steps << " of " << recorder.ops.size();
                else
                    EXPECT_TRUE(found >= flushed && found <= written)
                        << how << " after step " << steps << " found " << found << ", expected " << flushed
                        << " to " << written;
                ++states;
            }
        }
        engine::Application::SetPersistentDataPath(live.string());
    }
    std::printf("background flushes: %zu crash states checked\n", states);
}

// A flush that fails on the worker is told on the main thread when it takes the results (the
// scene's queue wakes it), starts the back-off, and leaves the changes for the next commit.
TEST_F(BackgroundPowerCut, AFailedFlushReachesTheMainThreadAndBacksOff) {
    double now = 100;
    engine::SaveWriter::SetClockForTests([&] { return now; });
    PlayerPrefs::Open((live / "prefs.json").string());
    std::vector<std::thread::id> told;
    const uint64_t listener =
        engine::SaveHealth::AddListener([&](bool) { told.push_back(std::this_thread::get_id()); });
    TroubledDisk disk;
    engine::SetFileOpsForTests(&disk);
    disk.failing = true;
    engine::MainThreadQueue::RunPending();  // what earlier tests left there
    PlayerPrefs::SetInt("k", 1);
    EXPECT_TRUE(engine::SaveWriter::CommitAtFrameEnd()) << "the first half went well";
    while (engine::MainThreadQueue::PendingCount() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(engine::SaveHealth::failing()) << "told before the main thread took the result";
    engine::MainThreadQueue::RunPending();
    EXPECT_TRUE(engine::SaveHealth::failing());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::this_thread::get_id());
    EXPECT_FALSE(HasLeftovers(ReadFolder(live)));
    EXPECT_FALSE(fs::exists(live / "prefs.json"));
    EXPECT_EQ(engine::SaveWriter::RetryDueIn(), engine::SaveWriter::kFirstBackoff);
    EXPECT_FALSE(engine::SaveWriter::CommitAtFrameEnd()) << "retried before the back-off ran out";

    disk.failing = false;
    now += engine::SaveWriter::kFirstBackoff;
    EXPECT_TRUE(engine::SaveWriter::CommitAtFrameEnd());
    engine::SaveWriter::WaitForFlushes();
    EXPECT_FALSE(engine::SaveHealth::failing());
    EXPECT_EQ(PrefsState(live, [](const PlayerPrefs::Entries&, int k) { return k; }), 1);
    EXPECT_FALSE(HasLeftovers(ReadFolder(live)));
    engine::SetFileOpsForTests(nullptr);
    engine::SaveHealth::RemoveListener(listener);
    engine::SaveWriter::SetClockForTests({});
}

// Frames that end while earlier commits still flush do not wait for them: each writes its first
// half at once (a record of its own, with every file of the commits still flushing), so a kill
// right after any of them finds its change. A commit still waiting for the worker is taken over by
// the next one, so no more than two records wait in the folder, and the last state reaches it.
TEST_F(BackgroundPowerCut, FrameEndsDuringAFlushDoNotWaitAndAKillAfterEachKeepsIt) {
    auto profile = ProfileStore();
    profile->Load();
    PlayerPrefs::Open((live / "prefs.json").string());
    TroubledDisk disk;
    engine::SetFileOpsForTests(&disk);
    engine::MainThreadQueue::RunPending();  // what earlier tests left there
    disk.Hold();
    std::atomic<bool> released{false}, framesDone{false};
    std::thread opener([&] {
        // Lets the flushes go only if a frame end waits for them (the test then fails, not hangs).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!framesDone && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        released = !framesDone;
        disk.Release();
    });
    const std::vector<Target> targets = Targets();
    std::vector<Files> killed;  // what a kill right after each frame leaves
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        ChangeInFrame(*profile, k);
        ASSERT_TRUE(engine::SaveWriter::CommitAtFrameEnd());
        EXPECT_FALSE(released) << "the frame end waited for the flush before it";
        killed.push_back(ReadFolder(live));
        EXPECT_LE(RecordsIn(killed.back()), 2u);
    }
    framesDone = true;
    opener.join();
    engine::SaveWriter::WaitForFlushes();
    engine::MainThreadQueue::RunPending();
    // A start takes the folder's lock, whose release waits for this process's flushes: only now.
    const fs::path afterKill = root / "after-kill";
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("a kill after frame " + std::to_string(k));
        WriteFolder(afterKill, killed[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(targets[2].load(afterKill), k) << "lost the frame's change";
        EXPECT_EQ(targets[0].load(afterKill), k % 2 == 1 ? k : k - 1) << "tore the score from the board";
    }
    engine::Application::SetPersistentDataPath(live.string());
    EXPECT_FALSE(engine::SaveHealth::failing());
    EXPECT_FALSE(HasLeftovers(ReadFolder(live)));
    EXPECT_EQ(targets[2].load(live), 4);
    EXPECT_EQ(targets[0].load(live), 3);
    engine::SetFileOpsForTests(nullptr);
    engine::Application::SetPersistentDataPath(live.string());
}

// Commits that follow each other faster than a slow disk flushes them, cut at every recorded call
// of both threads: a kill finds every commit that returned (and none not begun), a power cut at
// least the last one whose record was on the disk for good, and every state is whole.
TEST_F(BackgroundPowerCut, OverlappingCommitsCutAtEveryCallKeepWhatReturnedAndStayWhole) {
    auto profile = ProfileStore();
    profile->Load();
    PlayerPrefs::Open((live / "prefs.json").string());
    const std::vector<Target> targets = Targets();
    const Target &profileTarget = targets[0], &boardTarget = targets[2];
    const auto state = [&](const fs::path& dir) {
        const int p = profileTarget.load(dir), b = boardTarget.load(dir);
        return p == (b % 2 == 1 || b == 0 ? b : b - 1) ? b : -1;
    };
    const Files before = ReadFolder(live);
    RecordingFileOps recorder;
    recorder.flushDelay = std::chrono::milliseconds(3);
    engine::SetFileOpsForTests(&recorder);
    constexpr int kCommits = 8;
    std::vector<size_t> begun, returned;
    for (int k = 1; k <= kCommits; ++k) {
        ChangeInFrame(*profile, k);
        begun.push_back(recorder.count());
        ASSERT_TRUE(engine::SaveWriter::CommitAtFrameEnd());
        returned.push_back(recorder.count());
        std::this_thread::sleep_for(std::chrono::milliseconds(4));  // a frame
    }
    engine::SaveWriter::WaitForFlushes();
    engine::MainThreadQueue::RunPending();
    engine::SetFileOpsForTests(nullptr);
    ASSERT_FALSE(engine::SaveHealth::failing());
    for (const Op& op : recorder.ops)
        EXPECT_FALSE(!op.otherThread && (op.kind == Op::Fsync || op.kind == Op::SyncFolder))
            << "the main thread waited for the disk";
    const std::vector<size_t> durable = DurableSteps(recorder.ops);
    ASSERT_EQ(durable.size(), static_cast<size_t>(kCommits)) << "one record a commit";
    EXPECT_LT(std::count(durable.begin(), durable.end(), std::numeric_limits<size_t>::max()), kCommits)
        << "no record was ever flushed";
    const bool overlapped = std::any_of(recorder.ops.begin() + static_cast<long>(returned[0]),
                                        recorder.ops.end(), [](const Op& op) { return !op.otherThread; }) &&
                            durable[0] > begun[1];
    EXPECT_TRUE(overlapped) << "the second commit was written after the first one's flush, not during it";

    size_t states = 0;
    for (size_t steps = 0; steps <= recorder.ops.size(); ++steps) {
        int done = 0, started = 0, kept = 0;
        for (int k = 0; k < kCommits; ++k) {
            done += returned[static_cast<size_t>(k)] <= steps;
            started += begun[static_cast<size_t>(k)] < steps;
            if (durable[static_cast<size_t>(k)] <= steps) kept = k + 1;
        }
        for (const auto& [how, files] : CrashStates(before, recorder.ops, steps)) {
            WriteFolder(crashed, files);
            const int found = state(crashed);
            const int least = how == "kill" ? done : kept;
            EXPECT_TRUE(found >= least && found <= started)
                << how << " after step " << steps << " of " << recorder.ops.size() << " found " << found
                << ", expected " << least << " to " << started;
            ++states;
        }
    }
    EXPECT_EQ(state(live), kCommits);
    EXPECT_FALSE(HasLeftovers(ReadFolder(live)));
    std::printf("overlapping commits: %zu crash states checked\n", states);
    engine::Application::SetPersistentDataPath(live.string());
}

// The end of a run waits for the last flush: the folder's lock is not given up, nor the stored
// preferences closed, while a commit is still on its way to the disk.
TEST_F(BackgroundPowerCut, TheRunEndsAfterTheLastFlush) {
    struct Case {
        const char* what;
        std::function<void(engine::FolderLock&)> end;
    };
    const std::vector<Case> cases = {
        {"the lock's release", [](engine::FolderLock& lock) { lock = engine::FolderLock(); }},
        {"the stored preferences closing", [](engine::FolderLock&) { PlayerPrefs::Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        engine::FolderLock lock = engine::FolderLock::Acquire(live.string(), error);
        ASSERT_TRUE(lock.held()) << error;
        PlayerPrefs::Open((live / "prefs.json").string());
        TroubledDisk disk;
        engine::SetFileOpsForTests(&disk);
        disk.Hold();
        PlayerPrefs::SetInt("k", 7);
        PlayerPrefs::SetString("pad", Padding(7));
        ASSERT_TRUE(engine::SaveWriter::CommitAtFrameEnd());
        EXPECT_EQ(RecordsIn(ReadFolder(live)), 1u) << "the first half wrote the record";
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            disk.Release();
        });
        c.end(lock);
        EXPECT_FALSE(HasLeftovers(ReadFolder(live))) << "ended before the flush did";
        const auto text = engine::ReadWholeFile((live / "prefs.json").string());
        const auto entries = text ? PlayerPrefs::Parse(*text) : std::nullopt;
        EXPECT_TRUE(entries && Text(*entries, "pad") == Padding(7));
        opener.join();
        engine::SaveWriter::WaitForFlushes();
        engine::SetFileOpsForTests(nullptr);
        lock = engine::FolderLock();
        PlayerPrefs::Close();
        fs::remove_all(live);
        fs::create_directories(live);
    }
}
