// The files no store owns (the window's place, a recent game's replay) go through the save writer:
// in a window their flushes run on its worker, never on the main thread; cut at every call of
// both threads, a kill after a save returned finds it, and a power cut finds an older or newer
// file whole, never a damaged one. A recent game's replay lies in a folder inside the data folder,
// whose lock lets a start finish what a killed run left there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/host/window_geometry_file.h"
#include "app/recording/replay_session.h"
#include "data/power_cut/recorded_disk.h"
#include "engine/core/main_thread_queue.h"
#include "engine/io/atomic_file.h"
#include "engine/io/folder_lock.h"
#include "engine/io/joint_replace.h"
#include "engine/io/save_writer.h"
#include "replay/replay_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace power_cut;  // NOLINT(google-build-using-namespace)

platform::WindowGeometry Geometry(int k) {
    platform::WindowGeometry g;
    g.width = 500 + k;
    g.height = 900;
    return g;
}

twofold::replay::ReplayFile Replay(int k) {
    twofold::replay::ReplayFile r;
    r.seed = static_cast<uint64_t>(k);
    r.frameSeconds = 1.0 / 60;
    r.finalState = std::string(3000, static_cast<char>('a' + k));  // several writes a save
    r.steps.assign(static_cast<size_t>(100 * k), 1);
    return r;
}

struct Case {
    const char* name;
    std::string folder, file;  // within the data folder
    std::function<bool(const std::string& path, int k)> save;
    std::function<int(const std::string& path)> state;  // k, 0 for no file, -1 for a damaged one
};

std::vector<Case> Cases() {
    return {
        {"the window's place", "", "window.json",
         [](const std::string& path, int k) { return twofold::app::SaveWindowGeometry(path, Geometry(k)); },
         [](const std::string& path) {
             if (!fs::exists(path)) return 0;
             const auto g = twofold::app::LoadWindowGeometry(path);
             return g ? g->width - 500 : -1;
         }},
        {"a recent game's replay", "replays", "game-000001.tfr",
         [](const std::string& path, int k) {
             std::string error;
             return twofold::app::SaveRecentRecording(path, Replay(k), error);
         },
         [](const std::string& path) {
             if (!fs::exists(path)) return 0;
             const auto bytes = engine::ReadWholeFile(path);
             for (int k = 1; k <= 4; ++k)
                 if (bytes && *bytes == twofold::replay::WriteReplay(Replay(k))) return k;
             return -1;
         }},
    };
}

class BackgroundFileSave : public ::testing::Test {
  protected:
    test_support::TempDir temp{"twofold-background-files"};
    void SetUp() override {
        engine::SaveWriter::ResetForTests();
        engine::SaveWriter::FlushInBackground(true);
    }
    void TearDown() override {
        engine::SaveWriter::WaitForFlushes();
        engine::SetFileOpsForTests(nullptr);
        engine::SaveWriter::ResetForTests();
        engine::MainThreadQueue::RunPending();
    }
};

}  // namespace

TEST_F(BackgroundFileSave, FlushesOnTheWorkerAndACutKeepsTheFileWhole) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const fs::path live = temp.path() / (std::string("live-") + c.file);
        const fs::path folder = live / c.folder;
        fs::create_directories(folder);
        const std::string path = (folder / c.file).string();
        std::string error;
        engine::FolderLock lock = engine::FolderLock::Acquire(live.string(), error);
        ASSERT_TRUE(lock.held()) << error;
        ASSERT_TRUE(c.save(path, 1));
        engine::SaveWriter::WaitForFlushes();
        ASSERT_EQ(c.state(path), 1);
        const Files before = ReadFolder(folder);

        RecordingFileOps recorder;
        recorder.flushDelay = std::chrono::milliseconds(2);
        engine::SetFileOpsForTests(&recorder);
        std::vector<size_t> begun, returned;
        for (int k = 2; k <= 4; ++k) {
            begun.push_back(recorder.count());
            ASSERT_TRUE(c.save(path, k));
            returned.push_back(recorder.count());
            std::this_thread::sleep_for(std::chrono::milliseconds(3));  // a frame
        }
        engine::SaveWriter::WaitForFlushes();
        engine::SetFileOpsForTests(nullptr);
        EXPECT_EQ(c.state(path), 4);
        for (const Op& op : recorder.ops)
            EXPECT_FALSE(!op.otherThread && (op.kind == Op::Fsync || op.kind == Op::SyncFolder))
                << "the main thread waited for the disk";
        lock = engine::FolderLock();

        const fs::path crashed = temp.path() / "crashed";
        for (size_t steps = 0; steps <= recorder.ops.size(); ++steps) {
            int done = 1, started = 1;
            for (size_t i = 0; i < begun.size(); ++i) {
                done += returned[i] <= steps;
                started += begun[i] < steps;
            }
            for (const auto& [how, files] : CrashStates(before, recorder.ops, steps)) {
                fs::remove_all(crashed);
                WriteFolder(crashed / c.folder, files);
                // A start: the data folder's lock, then what a cut left in the file's folder.
                const engine::FolderLock start = engine::FolderLock::Acquire(crashed.string(), error);
                ASSERT_TRUE(start.held()) << error;
                engine::FinishInterruptedCommit((crashed / c.folder).string());
                const int found = c.state((crashed / c.folder / c.file).string());
                const int least = how == "kill" ? done : 1;
                EXPECT_TRUE(found >= least && found <= started)
                    << how << " after step " << steps << " of " << recorder.ops.size() << " found " << found
                    << ", expected " << least << " to " << started;
            }
        }
    }
}
