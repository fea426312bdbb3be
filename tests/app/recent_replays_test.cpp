// The window's recent games: each run gets the next number, and only the newest few are kept;
// files that are not recent games are left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/recording/replay_session.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Fills a folder through the numbering and trimming functions and compares the sorted file names
// with the expected list. Names sorts because a directory iterator gives its entries in no
// particular order.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RecentReplaysTest, RunsAreNumberedAndTheOldestRemoved) {
    const test_support::TempDir temp("twofold-recent");
    const fs::path dir = temp.path() / "replays";
    // Seven rounds create numbers 1 to 7. The sixth trim drops number 1 and the seventh drops
    // number 2, so 3 to 7 remain. The test doesn't create the folder itself, so it must exist once
    // the path has been handed out.
    for (int i = 0; i < 7; ++i) {
        const std::string path = twofold::app::NextRecentReplayPath(dir.string());
        ASSERT_FALSE(path.empty());
        std::ofstream(path) << i;
        twofold::app::TrimRecentReplays(dir.string(), 5);
    }
    std::ofstream(dir / "game-7.tfr") << "not numbered like ours";
    std::ofstream(dir / "notes.txt") << "mine";
    twofold::app::TrimRecentReplays(dir.string(), 5);
    EXPECT_EQ(Names(dir),
              (std::vector<std::string>{"game-000003.tfr", "game-000004.tfr", "game-000005.tfr",
                                        "game-000006.tfr", "game-000007.tfr", "game-7.tfr", "notes.txt"}));
    // Numbering goes on from the highest kept number, 7, and not from the count of files left.
    EXPECT_EQ(twofold::app::NextRecentReplayPath(dir.string()), (dir / "game-000008.tfr").string());
}

}  // namespace
