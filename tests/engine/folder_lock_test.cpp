/*
 * Checks that a data folder has at most one lock holder, both between processes and inside one. A
 * forked child tries the lock from outside, while further Acquire calls in the test try it from
 * within. The inner scope matters: the lock is given back when its holder is destroyed there, and
 * the checks after it expect the folder to be free again.
 */
#include "engine/io/folder_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The process id keeps test processes running at the same time apart; leftovers under the same
// name are removed first.
fs::path Scratch() {
    fs::path dir = fs::temp_directory_path() / ("twofold-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Whether a separate process could take the lock right now (its exit code says).
bool OtherProcessCanLock(const fs::path& dir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::string error;
        const engine::FolderLock lock = engine::FolderLock::Acquire(dir.string(), error);
        ::_exit(lock.held() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that ended by a signal counts as one that could not lock.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(FolderLock, OneHolderAtATimeAcrossProcessesAndWithinOne) {
    const fs::path dir = Scratch();
    EXPECT_FALSE(engine::HoldsFolderLock(dir.string()));
    std::string error;
    {
        engine::FolderLock first = engine::FolderLock::Acquire(dir.string(), error);
        ASSERT_TRUE(first.held()) << error;
        EXPECT_TRUE(engine::HoldsFolderLock(dir.string()));
        // A trailing slash names the same folder and must not hide the lock.
        EXPECT_TRUE(engine::HoldsFolderLock(dir.string() + "/"));
        EXPECT_FALSE(OtherProcessCanLock(dir));

        const engine::FolderLock second = engine::FolderLock::Acquire(dir.string(), error);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.busy());
        EXPECT_EQ(error, "another Twofold is already running with the data folder " + dir.string());

        // The lock passes to `moved` without being released in between.
        const engine::FolderLock moved = std::move(first);
        EXPECT_TRUE(moved.held());
        EXPECT_FALSE(first.held());  // NOLINT(bugprone-use-after-move): a moved-from lock holds nothing
        EXPECT_TRUE(engine::HoldsFolderLock(dir.string()));
    }
    EXPECT_FALSE(engine::HoldsFolderLock(dir.string()));
    EXPECT_TRUE(OtherProcessCanLock(dir));

    // The parent folder does not exist either, so the lock cannot be opened. That must not read as
    // busy, which means another holder.
    const engine::FolderLock missing = engine::FolderLock::Acquire((dir / "no" / "such").string(), error);
    EXPECT_FALSE(missing.held());
    EXPECT_FALSE(missing.busy());
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    fs::remove_all(dir);
}
