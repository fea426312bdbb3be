// The booster list and the start-block choices: the shipped files, and what a designer's mistake
// turns into.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "gameplay/screens/booster_datas.h"
#include "gameplay/screens/start_block_choices.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// The whole value goes in with exponent 0 and compressed() brings it to normal form, so N(1024)
// can be compared with a parsed 1024.
BigNumber N(double v) {
    return BigNumber(v, 0).compressed();
}

// Console logging is a global switch: it is off while a test feeds in broken input and goes back
// on afterwards.
class ScreenConfigTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override { engine::Debug::SetConsoleEnabled(true); }
};

TEST_F(ScreenConfigTest, ShippedBoostersAreSmashAndSwapWithTheirGlyphs) {
    const BoosterDatas b = BoosterDatas::LoadFromAssetDir(TWOFOLD_ASSET_DIR);
    ASSERT_TRUE(b.GetItem("Smash"));
    ASSERT_TRUE(b.GetItem("Swap"));
    EXPECT_EQ(b.GetItem("Smash")->cost, 100);
    EXPECT_EQ(b.GetItem("Smash")->icon, "\xef\x83\xa3");
    EXPECT_EQ(b.GetItem("Swap")->icon, "\xef\x83\xac");
    EXPECT_FALSE(b.GetItem("smash")) << "ids compare exactly";
}

TEST_F(ScreenConfigTest, BoosterEntriesWithWrongTypesDoNotBreakTheList) {
    // Four entries go in and two stay: the one whose id is a number and the bare string are
    // dropped, while Smash and Swap are kept with 0 or an empty text for their bad fields.
    auto b = BoosterDatas::FromJson(
        R"({"items": [{"id": 7, "cost": 1}, {"id": "Smash", "cost": "cheap", "icon": 3},
                      {"id": "Swap", "cost": -5}, "junk"]})");
    ASSERT_TRUE(b);
    ASSERT_EQ(b->items.size(), 2u);
    EXPECT_EQ(b->GetItem("Smash")->cost, 0);
    EXPECT_EQ(b->GetItem("Smash")->icon, "");
    EXPECT_EQ(b->GetItem("Swap")->cost, 0) << "a negative price would pay the player";
    // Text that does not parse, or items that is no array, refuses the list as a whole instead of
    // giving an empty one.
    EXPECT_FALSE(BoosterDatas::FromJson("not json"));
    EXPECT_FALSE(BoosterDatas::FromJson(R"({"items": 3})"));
    // Unlike FromJson, loading from a folder still gives two boosters when there is no file to
    // read.
    EXPECT_EQ(BoosterDatas::LoadFromAssetDir("/nonexistent").items.size(), 2u);
}

TEST_F(ScreenConfigTest, StartBlockChoicesKeepOnlyBlockValues) {
    const StartBlockChoices shipped = StartBlockChoices::LoadFromAssetDir(TWOFOLD_ASSET_DIR);
    ASSERT_EQ(shipped.choices.size(), 5u);
    EXPECT_EQ(shipped.choices[2].value, N(32));
    EXPECT_EQ(shipped.choices[2].price, 50);
    EXPECT_EQ(shipped.choices[0].price, 0);

    std::string error;
    auto parsed =
        StartBlockChoices::FromJson(R"({"choices": [{"value": 8}, {"value": 1024, "price": 900}]})", error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->choices.size(), 2u);
    EXPECT_EQ(parsed->choices[1].value, N(1024));
    EXPECT_EQ(parsed->choices[1].price, 900);
    // A value the board never makes refuses the list (the game then uses the built-in choices).
    EXPECT_FALSE(StartBlockChoices::FromJson(R"({"choices": [{"value": 8}, {"value": 3}]})", error));
    // The message names the entry by its zero-based index, so the 3 in the second entry is
    // reported as choices[1].
    EXPECT_NE(error.find("choices[1].value: is not a block value"), std::string::npos) << error;
    EXPECT_EQ(StartBlockChoices::LoadFromAssetDir("/nonexistent").choices.size(), 5u);
}

}  // namespace
