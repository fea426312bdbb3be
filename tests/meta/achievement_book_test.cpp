// The achievements: the shipped list reads, a reached goal unlocks once and stays unlocked for a
// book read anew, progress towards a goal, and lists the game cannot use are refused whole.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "meta/achievements/achievement_book.h"
#include "support/temp_dir.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

struct AchievementBookTest : ::testing::Test {
    test_support::TempDir dir{"twofold-achievements"};
    void SetUp() override { engine::PlayerPrefs::Open((dir.path() / "prefs.json").string()); }
    void TearDown() override { engine::PlayerPrefs::Close(); }
};

TEST_F(AchievementBookTest, TheShippedListReadsWithDistinctIds) {
    const auto list = AchievementBook::LoadFromAssetDir(std::string(TWOFOLD_BINARY_DIR) + "/assets");
    ASSERT_GE(list.size(), 18u);
    std::set<std::string> ids;
    for (const Achievement& a : list) {
        EXPECT_TRUE(ids.insert(a.id).second) << a.id;
        EXPECT_FALSE(a.title.empty()) << a.id;
        EXPECT_FALSE(a.iconLabel.empty()) << a.id;
    }
}

TEST_F(AchievementBookTest, AReachedGoalUnlocksOnceAndStays) {
    const auto list = *AchievementBook::FromJson(R"({"achievements": [
        {"id": "m1", "title": "First merge", "stat": "merges", "goal": 1},
        {"id": "m10", "title": "Ten merges", "stat": "merges", "goal": 10},
        {"id": "c3", "title": "Chain of three", "stat": "longestChain", "goal": 3}]})");
    AchievementBook book(list);
    EXPECT_TRUE(book.Evaluate({{"merges", 0}}).empty());
    EXPECT_DOUBLE_EQ(book.Progress(list[1], {{"merges", 4}}), 0.4);
    const auto fresh = book.Evaluate({{"merges", 4}, {"longestChain", 3}});
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0]->id, "m1");
    EXPECT_EQ(fresh[1]->id, "c3");
    EXPECT_TRUE(book.Evaluate({{"merges", 4}, {"longestChain", 3}}).empty()) << "told once";

    // Kept: a book read after a restart knows them, even when the counts read lower now.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open((dir.path() / "prefs.json").string());
    AchievementBook again(list);
    EXPECT_TRUE(again.Unlocked("m1"));
    EXPECT_FALSE(again.Unlocked("m10"));
    EXPECT_DOUBLE_EQ(again.Progress(list[2], {{"longestChain", 0}}), 1);
    EXPECT_TRUE(again.Evaluate({}).empty());
    const auto ten = again.Evaluate({{"merges", 10}});
    ASSERT_EQ(ten.size(), 1u);
    EXPECT_EQ(ten[0]->id, "m10");
}

TEST_F(AchievementBookTest, AListTheGameCannotUseIsRefused) {
    const char* refused[] = {
        "not json",
        R"({"achievements": {}})",
        R"({"achievements": [{"id": "a", "stat": "merges"}]})",               // no goal
        R"({"achievements": [{"id": "a", "stat": "merges", "goal": 0}]})",    // always reached
        R"({"achievements": [{"id": "a,b", "stat": "merges", "goal": 1}]})",  // breaks the stored list
        R"({"achievements": [{"id": "", "stat": "merges", "goal": 1}]})",
        R"({"achievements": [{"stat": "merges", "goal": 1}]})",
    };
    for (const char* text : refused) EXPECT_FALSE(AchievementBook::FromJson(text)) << text;
}

}  // namespace
