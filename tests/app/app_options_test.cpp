/*
 * Checks what the command line parser accepts and refuses, and when the guided game is wanted.
 * Each test passes words through Parse and looks at the outcome: whether to run, the exit code and
 * the options. Where a refusal is expected, stderr is captured, which keeps the message out of the
 * test log and lets a test search it.
 */
#include "app/cli/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

app::ParseOutcome Parse(std::vector<std::string> words) {
    // The first argv entry is the program's name, so the words under test start at index 1.
    words.insert(words.begin(), "twofold");
    std::vector<char*> argv;
    // The pointers lead into the strings' own buffers, so `words` must not grow or change after
    // this loop.
    for (std::string& w : words) argv.push_back(w.data());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

// A bad value ends the run with an error before anything starts, instead of running with a value
// nobody asked for.
TEST(CommandLine, BadNumbersAreRefused) {
    // Some cases sit just past a limit: 86401 is one second more than a day, and 2027 is not a
    // leap year, so it has no 29 February.
    const std::vector<std::vector<std::string>> refused = {
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "-1"},
        {"--seconds", ""},
        {"--seconds", "2x"},
        {"--seconds", "86401"},
        {"--seed", "-1"},
        {"--seed", "99999999999999999999999"},
        {"--seed", ""},
        {"--seed", "0x10"},
        {"--seed", "+5"},
        {"--seed", "1.5"},
        {"--seed", " 7"},
        {"--now", "2027-02-29T10:00:00"},
        {"--now", "31/01/2027 10:00"},
        {"--now", "2027-01-31"},
    };
    for (const auto& words : refused) {
        testing::internal::CaptureStderr();
        const app::ParseOutcome out = Parse(words);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(out.run) << words[0] << " '" << words[1] << "'";
        EXPECT_NE(out.exitCode, 0) << words[0] << " '" << words[1] << "'";
        // The message has to name the option at fault, so a bad seed must mention "--seed".
        EXPECT_NE(said.find(words[0]), std::string::npos) << said;
    }
}

TEST(CommandLine, GoodNumbersAreTaken) {
    // This seed is 2^64 - 1, the largest 64-bit unsigned value; reading it through a signed or
    // double type would not give it back exactly.
    app::ParseOutcome out = Parse({"--seed", "18446744073709551615", "--seconds", "2.5"});
    ASSERT_TRUE(out.run);
    EXPECT_EQ(out.options.seed, 18446744073709551615ull);
    EXPECT_EQ(out.options.seconds, 2.5);
    out = Parse({"--seed", "0", "--seconds", "0"});
    ASSERT_TRUE(out.run);
    EXPECT_EQ(out.options.seed, 0u);
    EXPECT_EQ(out.options.seconds, 0.0);
}

TEST(CommandLine, NowIsALocalDateTime) {
    // 2028 is a leap year, so this is the accepted counterpart of the refused 2027-02-29.
    const app::ParseOutcome out = Parse({"--now", "2028-02-29T23:59:59"});
    ASSERT_TRUE(out.run);
    ASSERT_TRUE(out.options.now);
    EXPECT_EQ(out.options.now->ToText(), "2028-02-29T23:59:59");
    EXPECT_FALSE(Parse({}).options.now);
}

// The guided first game: a window has it unless told not to, a headless run only when asked, a
// recorded or replayed run never; asking for both is refused.
TEST(CommandLine, TheGuideIsForWindowsAndAHeadlessRunThatAsks) {
    const struct {
        std::vector<std::string> words;
        bool recorded;
        bool guide;
    } cases[] = {
        {{}, false, true},
        {{"--no-tutorial"}, false, false},
        {{"--headless"}, false, false},
        {{"--headless", "--tutorial"}, false, true},
        {{"--tutorial"}, false, true},
        {{}, true, false},
        {{"--headless", "--tutorial"}, true, false},
    };
    for (const auto& c : cases) {
        const app::ParseOutcome out = Parse(c.words);
        ASSERT_TRUE(out.run);
        // Recording is passed separately from the parsed options, and it turns the guide off even
        // when --tutorial asks for it.
        EXPECT_EQ(app::WantsGuide(out.options, c.recorded), c.guide) << testing::PrintToString(c.words);
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Parse({"--tutorial", "--no-tutorial"}).run);
    testing::internal::GetCapturedStderr();
}
