// The console: lines logged before it exists are replayed when it is made, engine log lines reach
// it through the feed, and both the cache and the console keep only the newest lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tools/console/console.h"

namespace {

using twofold::tools::Console;

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Console::SetDebugLog(false);
        // Start from an empty cache: a console takes whatever earlier tests left.
        { Console drain; }
        engine::Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Console::RemoveLogFeed();
        engine::Debug::SetConsoleEnabled(true);
        Console::SetDebugLog(true);
        { Console drain; }
    }
};

TEST_F(ConsoleTest, ALineLoggedBeforeTheConsoleExistsIsShownOnceItIsCreated) {
    Console::Log("early line");
    EXPECT_EQ(Console::instance(), nullptr);
    EXPECT_EQ(Console::CachedLines(), std::vector<std::string>{"early line"});
    Console console;
    EXPECT_EQ(Console::instance(), &console);
    EXPECT_EQ(console.Lines(), std::vector<std::string>{"early line"});
    EXPECT_TRUE(Console::CachedLines().empty());
    Console::Log("later line");
    EXPECT_EQ(console.Lines(), (std::vector<std::string>{"early line", "later line"}));
}

TEST_F(ConsoleTest, TheEngineLogFeedsItFromStartUpOn) {
    Console::InstallLogFeed();
    Console::InstallLogFeed();  // twice is once
    engine::Debug::Log("start-up");
    engine::Debug::LogWarning("careful");
    Console console;
    engine::Debug::LogError("broken");
    EXPECT_EQ(console.Lines(), (std::vector<std::string>{"start-up", "[warning] careful", "[error] broken"}));
    Console::RemoveLogFeed();
    engine::Debug::Log("not fed");
    EXPECT_EQ(console.Lines().size(), 3u);
}

TEST_F(ConsoleTest, KeepsOnlyTheNewestLinesAndCachesAgainWhenGone) {
    for (size_t i = 0; i < Console::kMaxLines + 20; ++i) Console::Log("cached " + std::to_string(i));
    EXPECT_EQ(Console::CachedLines().size(), Console::kMaxLines);
    EXPECT_EQ(Console::CachedLines().front(), "cached 20");
    {
        Console console;
        for (size_t i = 0; i < Console::kMaxLines; ++i) Console::Log("live " + std::to_string(i));
        EXPECT_EQ(console.Lines().size(), Console::kMaxLines);
        EXPECT_EQ(console.Lines().front(), "live 0");
        console.Clear();
        EXPECT_TRUE(console.Lines().empty());
    }
    EXPECT_EQ(Console::instance(), nullptr);
    Console::Log("after");
    EXPECT_EQ(Console::CachedLines(), std::vector<std::string>{"after"});
}

}  // namespace
