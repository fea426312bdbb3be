/*
 * Follows analytics events from the logging calls to the two places they end up: the in-memory
 * list of recent events and a file with one JSON record per event. The permission flag, the list
 * and the default service are shared by the whole process, so the fixture resets them and gives
 * each test a fresh file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sdk/analytics/analytic_manager.h"
#include "services/analytics/analytics_service.h"

namespace {

using namespace twofold;  // NOLINT(google-build-using-namespace)
namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
  protected:
    fs::path file;
    void SetUp() override {
        // The process id keeps test runs that go on at the same time out of each other's file.
        file = fs::temp_directory_path() / ("twofold-analytics-" + std::to_string(::getpid()) + ".jsonl");
        fs::remove(file);
        // A rotated file left from before would be measured by the size checks of the rotation
        // test.
        fs::remove(file.string() + ".1");
        services::AnalyticsService::Default().Configure(file.string());
        AnalyticManager::isAvaiable = false;
        AnalyticManager::Recent().clear();
    }
    void TearDown() override {
        services::AnalyticsService::Default().Configure("");
        AnalyticManager::isAvaiable = false;
        fs::remove(file);
        fs::remove(file.string() + ".1");
    }
    std::string Text() const {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(AnalyticsTest, NothingIsSentBeforeAnalyticsIsAllowed) {
    AnalyticManager::LogUser(12, 30, 5, 7);
    AnalyticManager::Log("Rate");
    EXPECT_TRUE(AnalyticManager::Recent().empty());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(AnalyticsTest, EventsAreWrittenInOrderWithTheirTextParameters) {
    AnalyticManager::isAvaiable = true;
    AnalyticManager::LogUser(12, 30, 5, 7);
    AnalyticManager::LogLevel(3, "start");
    AnalyticManager::Log("Rate");
    const auto& recent = AnalyticManager::Recent();
    // Stops the test here on a wrong count, as indexing a shorter list below would be undefined.
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].name, "USER");
    ASSERT_EQ(recent[0].params.size(), 4u);
    const std::pair<std::string, std::string> user[] = {
        {"LEVEL", "12"}, {"Win", "30"}, {"Lose", "5"}, {"Ads", "7"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(recent[0].params[i].paramName, user[i].first);
        EXPECT_EQ(recent[0].params[i].paramValue, user[i].second);
    }
    EXPECT_EQ(recent[1].name, "LEVEL");
    ASSERT_EQ(recent[1].params.size(), 1u);
    // The level number goes into the parameter's name, not its value: level 3 becomes LEVEL_3.
    EXPECT_EQ(recent[1].params[0].paramName, "LEVEL_3");
    EXPECT_EQ(recent[1].params[0].paramValue, "start");

    const std::string text = Text();
    // The pattern ends after the parameter list, before any closing brace, so further fields may
    // follow.
    const auto userAt =
        text.find(R"({"event":"USER","params":[["LEVEL","12"],["Win","30"],["Lose","5"],["Ads","7"]])");
    const auto levelAt = text.find(R"("event":"LEVEL","params":[["LEVEL_3","start"]])");
    const auto rateAt = text.find(R"("event":"Rate","params":[])");
    EXPECT_NE(userAt, std::string::npos);
    EXPECT_LT(userAt, levelAt);
    EXPECT_LT(levelAt, rateAt);
    // npos is the largest value, so a missing Rate event would pass the comparison above; a
    // missing LEVEL event already fails there.
    EXPECT_NE(rateAt, std::string::npos);
}

TEST_F(AnalyticsTest, TheFileIsRotatedToOneOlderFile) {
    services::AnalyticsService::Default().Configure(file.string(), 2000);
    AnalyticManager::isAvaiable = true;
    // At several dozen bytes each, 200 events run well past 2000, so the file has to rotate more
    // than once.
    for (int i = 0; i < 200; ++i) AnalyticManager::Log("WatchVideoAds", std::to_string(i));
    EXPECT_LE(fs::file_size(file), 2000u);
    EXPECT_LE(fs::file_size(file.string() + ".1"), 2000u);
    // Text reads only the current file, so the newest event must be there and not in the older
    // one.
    EXPECT_NE(Text().find(R"(["WatchVideoAds","199"])"), std::string::npos);
    EXPECT_FALSE(fs::exists(file.string() + ".2"));
}

}  // namespace
