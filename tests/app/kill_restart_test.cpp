// A program killed (SIGKILL) in the middle of a game starts again with the board and the score of
// the last save point: the game binary is run as a child, killed, and run again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/game_scripts.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Returns the child's pid to the parent, or -1 if fork fails. The child is replaced by the game
// and gets past execl only if that fails; its status 127 then fails the exit checks in the test.
pid_t Launch(const fs::path& data, const fs::path& script) {
    const std::string binary = std::string(TWOFOLD_BINARY_DIR) + "/src/twofold";
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string d = data.string(), s = script.string();
        execl(binary.c_str(), binary.c_str(), "--headless", "--seed", "3", "--data-dir", d.c_str(),
              "--script", s.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The temporary stream closes at the end of the statement, so the script is on disk before a child
// is launched to read it.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

// With exceptions off, a missing or malformed file gives a discarded value, which the test asserts
// on before comparing.
nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(KillRestartTest, KilledDuringPlayRestartsFromTheLastSavePoint) {
    const test_support::TempDir temp("twofold-kill-restart");
    const fs::path& dir = temp.path();
    fs::create_directories(dir / "data");
    const fs::path saved = dir / "saved.json", restored = dir / "restored.json";

    // Play to a save point, note the state, then keep playing until killed.
    WriteText(dir / "play.txt", std::string(test_support::kIntoPlay) + R"(place 0 0 4
place 1 0 2
queue 2
shoot 1
until idle 5
place 3 0 64
queue 16
shoot 3
until idle 5
dump )" + saved.string() + R"(
wait 80000
)");
    const pid_t player = Launch(dir / "data", dir / "play.txt");
    ASSERT_GT(player, 0);
    // Polls up to 600 times at 50 ms, so about 30 seconds at the least before giving up.
    for (int i = 0; i < 600 && !fs::exists(saved); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(saved)) << "the first run never reached its save point";
    // The file can exist before its contents are complete, so the dump gets a moment to finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(player, SIGKILL), 0);
    int status = 0;
    waitpid(player, &status, 0);
    // Proves that the signal ended the run; kill also succeeds on a child that has already exited
    // but is not yet reaped.
    ASSERT_TRUE(WIFSIGNALED(status));

    WriteText(dir / "resume.txt", R"(until screen Main 5
press tapTopPlay
until ingame Ready 3
dump )" + restored.string() + "\n");
    // Same data directory as the killed run, so whatever that run stored is all that carries over.
    const pid_t resumer = Launch(dir / "data", dir / "resume.txt");
    waitpid(resumer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const nlohmann::json before = ReadJson(saved), after = ReadJson(restored);
    ASSERT_FALSE(before.is_discarded());
    ASSERT_FALSE(after.is_discarded());
    EXPECT_EQ(after["board"], before["board"]);
    EXPECT_EQ(after["score"], before["score"]);
    EXPECT_EQ(after["profile"]["Coin"], before["profile"]["Coin"]);
    // Without this, two fresh games at score 0 could match and pass.
    EXPECT_NE(before["score"], "0");
}

}  // namespace
