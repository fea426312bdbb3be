// The draw and milestone rules of config/block_draw.json: the shipped file holds the rules the game
// has always played by, a bad file is refused with the field at fault named, and a changed weight
// or range rule changes what the queue deals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game_core/milestone_rules.h"
#include "game_core/queue/block_draw_rules.h"
#include "game_core/queue/block_generator.h"
#include "support/temp_dir.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)
using nlohmann::json;

namespace {

// Built from the test directory macro rather than the working directory, so the tests find the
// source tree's config wherever they are started.
const std::string kShippedConfig = std::string(TWOFOLD_TEST_DIR) + "/../assets/config";

BigNumber N(double v) {
    return BigNumber(v, 0).compressed();
}

// Reads the file anew on each call, so a caller may edit its copy without touching the next one's.
// A missing file leaves nothing to parse, and json::parse then throws, which fails the calling
// test.
json ShippedJson() {
    std::ifstream in(kShippedConfig + "/block_draw.json");
    return json::parse(in);
}

// For edits that must be accepted. ASSERT macros cannot be used in a function that returns a
// value, so a refusal is reported with EXPECT and the default rules stand in, which lets the
// calling test run on to its end.
BlockDrawRules Parse(const json& j) {
    std::string error;
    std::optional<BlockDrawRules> r = BlockDrawRules::FromJson(j.dump(), &error);
    EXPECT_TRUE(r.has_value()) << error;
    return r.value_or(BlockDrawRules::Default());
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller loads the file. The directory has to exist already, since a stream does not create one.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(BlockDrawRulesFile, ShippedFileHoldsTheBuiltInRules) {
    std::string error;
    const std::optional<BlockDrawRules> shipped = BlockDrawRules::LoadFromConfigDir(kShippedConfig, &error);
    ASSERT_TRUE(shipped.has_value()) << error;
    // The built-in rules are what the game falls back to, so a number changed in the JSON or in
    // Default() alone fails here and both have to be changed together.
    EXPECT_EQ(*shipped, BlockDrawRules::Default());
    // The build's copy, which the game and the simulator read by default, is the same file.
    const std::optional<BlockDrawRules> built =
        BlockDrawRules::LoadFromConfigDir(std::string(TWOFOLD_BINARY_DIR) + "/assets/config", &error);
    ASSERT_TRUE(built.has_value()) << error;
    EXPECT_EQ(*built, *shipped);
}

// Each case makes one edit to an otherwise valid file, so a refusal can come from that edit alone.
// The field is the dotted path that the error has to contain, with an index for a single weight.
TEST(BlockDrawRulesFile, BadFilesAreRefusedNamingTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* field;  // the error must name it
    };
    // The limits hang together. A max over min of 32 spans six doublings, 1 to 32 times the min,
    // so the table needs exactly six weights. The first factor is 512, which makes a cap of 256
    // too low. 1e300 is a valid double but beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"no range", [](json& j) { j.erase("range"); }, "range"},
        {"range not an object", [](json& j) { j["range"] = 5; }, "range"},
        {"missing first min", [](json& j) { j["range"].erase("firstMin"); }, "range.firstMin"},
        {"first min a text", [](json& j) { j["range"]["firstMin"] = "2"; }, "range.firstMin"},
        {"first min negative", [](json& j) { j["range"]["firstMin"] = -2; }, "range.firstMin"},
        {"first min not a block", [](json& j) { j["range"]["firstMin"] = 3; }, "range.firstMin"},
        {"first min 1", [](json& j) { j["range"]["firstMin"] = 1; }, "range.firstMin"},
        {"first min beyond any block", [](json& j) { j["range"]["firstMin"] = std::ldexp(1.0, 101); },
         "range.firstMin"},
        {"max over min not a power of two", [](json& j) { j["range"]["maxOverMin"] = 24; },
         "range.maxOverMin"},
        {"max over min zero", [](json& j) { j["range"]["maxOverMin"] = 0; }, "range.maxOverMin"},
        {"first factor zero", [](json& j) { j["range"]["firstFactor"] = 0; }, "range.firstFactor"},
        {"factor shrinking", [](json& j) { j["range"]["factorGrowth"] = 0.5; }, "range.factorGrowth"},
        {"cap below the first factor", [](json& j) { j["range"]["factorCap"] = 256; }, "range.factorCap"},
        {"no table", [](json& j) { j.erase("table"); }, "table"},
        {"no weights", [](json& j) { j["table"].erase("weights"); }, "table.weights"},
        {"weights not a list", [](json& j) { j["table"]["weights"] = 1; }, "table.weights"},
        {"weights empty", [](json& j) { j["table"]["weights"] = json::array(); }, "table.weights"},
        {"a negative weight", [](json& j) { j["table"]["weights"][2] = -1; }, "table.weights[2]"},
        {"a weight as text", [](json& j) { j["table"]["weights"][4] = "5"; }, "table.weights[4]"},
        {"fewer weights than values", [](json& j) { j["table"]["weights"].erase(5); }, "table.weights"},
        {"more weights than values", [](json& j) { j["table"]["weights"].push_back(7); }, "table.weights"},
        {"every weight zero",
         [](json& j) {
             // Six zeros keep the count right, so the refusal has to come from the sum: with no
             // weight at all there is nothing to draw from.
             j["table"]["weights"] = json::array({0, 0, 0, 0, 0, 0});
         },
         "table.weights"},
        {"a weight beyond float", [](json& j) { j["table"]["weights"][0] = 1e300; }, "table.weights[0]"},
        {"divisor zero", [](json& j) { j["table"]["weightDivisor"] = 0; }, "table.weightDivisor"},
        {"no milestones", [](json& j) { j.erase("milestones"); }, "milestones"},
        {"target negative", [](json& j) { j["milestones"]["targetAbove"] = -1; }, "milestones.targetAbove"},
        {"coins a fraction", [](json& j) { j["milestones"]["rangeCoins"] = 2.5; }, "milestones.rangeCoins"},
        {"coins negative", [](json& j) { j["milestones"]["rangeCoins"] = -5; }, "milestones.rangeCoins"},
        {"missing coins", [](json& j) { j["milestones"].erase("rangeCoins"); }, "milestones.rangeCoins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case; with a shared one the edits would pile up and an earlier
        // fault could be the one reported.
        json j = ShippedJson();
        c.edit(j);
        std::string error;
        EXPECT_FALSE(BlockDrawRules::FromJson(j.dump(), &error).has_value());
        // A substring search leaves the rest of the message free to change, as long as the path of
        // the field stays in it.
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    // Text that is no JSON object at all.
    for (const char* text : {"", "{", "[1, 2]", "{\"range\": {\"firstMin\": 1e999}}"}) {
        std::string error;
        EXPECT_FALSE(BlockDrawRules::FromJson(text, &error).has_value()) << text;
        // There may be no field to name here, so some message is enough. An exception leaving
        // FromJson would fail the test too: broken syntax and a number too large for a double,
        // such as 1e999, must come back as an ordinary refusal.
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Loads twice from a temporary asset directory, first without the file and then with an invalid
// one, and expects the default rules and one warning each time.
TEST(BlockDrawRulesFile, GameFallsBackToTheBuiltInRulesWithAWarning) {
    test_support::TempDir dir("twofold-draw");
    std::filesystem::create_directories(dir / "config");
    std::vector<std::string> warnings;
    const uint64_t token = engine::Debug::AddListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    // Missing: the path is named.
    EXPECT_EQ(BlockDrawRules::LoadFromAssetDir(dir.path().string()), BlockDrawRules::Default());
    // Invalid: the field is named, and nothing of the bad file is taken.
    json j = ShippedJson();
    // This weight is acceptable by itself and comes with a cap that is not. If the loader kept the
    // good parts of a bad file, the 100 would show up as a difference from the default rules.
    j["table"]["weights"][0] = 100;
    j["range"]["factorCap"] = 1;
    Write(dir / "config" / "block_draw.json", j.dump());
    EXPECT_EQ(BlockDrawRules::LoadFromAssetDir(dir.path().string()), BlockDrawRules::Default());
    // Removed before the first ASSERT, which can leave the test early: the listener holds a
    // reference to the local warnings and must not outlive it.
    engine::Debug::RemoveListener(token);
    // Stops the test unless there are exactly two entries, which also keeps the indexing below in
    // bounds.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("block_draw.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("range.factorCap"), std::string::npos) << warnings[1];

    std::string error;
    std::filesystem::remove(dir / "config" / "block_draw.json");
    // This loader takes the config directory itself, while LoadFromAssetDir takes its parent. It
    // also reports failure to the caller instead of falling back to the default rules.
    EXPECT_FALSE(BlockDrawRules::LoadFromConfigDir((dir / "config").string(), &error).has_value());
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// The min doubles when the highest block is strictly above min times factor, and the factor then
// grows fourfold up to its cap. Each threshold is therefore tested on both sides: 256 still gives
// 4 to 64, while 257 gives 8 to 128.
TEST(BlockDrawRulesFile, ChangedRangeRuleMovesTheRange) {
    json j = ShippedJson();
    j["range"]["firstMin"] = 4;
    j["range"]["firstFactor"] = 64;  // the first rise comes above 256 instead of 1024
    j["range"]["maxOverMin"] = 16;
    // A max of 16 times the min gives five values, 4 to 64, so the list must shrink to five
    // weights or the file would be refused.
    j["table"]["weights"] = json::array({1, 2, 3, 4, 5});
    const BlockDrawRules rules = Parse(j);
    struct Case {
        double highest, min, max;
    };
    // t = 4 x 64 = 256; then 8 x 256 = 2048; then 16 x 1024 = 16384; then x 4096 from there.
    const Case cases[] = {{2, 4, 64},       {256, 4, 64},      {257, 8, 128},
                          {2048, 8, 128},   {2049, 16, 256},   {16384, 16, 256},
                          {16385, 32, 512}, {131072, 32, 512}, {131073, 64, 1024}};
    for (const Case& c : cases) {
        BigNumber min, max;
        rules.CalculateMinMaxBlockValue(N(c.highest), min, max);
        EXPECT_EQ(min, N(c.min)) << c.highest;
        EXPECT_EQ(max, N(c.max)) << c.highest;
    }
    BlockGenerator g;
    g.rules = rules;
    BigNumber min, max;
    g.CalculateRateValue(N(2), min, max);
    ASSERT_EQ(g.rateValues.size(), 5u);
    EXPECT_EQ(g.rateValues.front().value, N(64));
    EXPECT_EQ(g.rateValues.back().value, N(4));
    // Weights run from the largest value to the smallest, so 64 has weight 1 and 4 has weight 5.
    // Their sum is 15, and the unchanged divisor of 6 makes it 2.5.
    EXPECT_FLOAT_EQ(g.sumRate, 15.0f / 6.0f);
}

// Counts how often each value is dealt from the range for a highest block of 2. Reseeding the
// shared BlockRandom first gives every rule set the same random sequence for the same seed, so
// differences in the counts come from the rules.
std::map<double, int> Draws(const BlockDrawRules& rules, uint64_t seed, int count) {
    BlockRandom::SetSeed(seed);
    BlockGenerator g;
    g.rules = rules;
    BigNumber min, max;
    g.CalculateRateValue(N(2), min, max);
    std::map<double, int> counts;
    // The map gains a key when a value is first dealt, so a value that never comes up has no entry
    // at all. The test below relies on that for the 64.
    for (int i = 0; i < count; ++i) counts[static_cast<double>(g.RandomByRate())] += 1;
    return counts;
}

TEST(BlockDrawRulesFile, ChangedWeightShiftsTheDrawThatWay) {
    constexpr int kDraws = 100000;
    json j = ShippedJson();
    j["table"]["weights"][5] = 12;  // the 2 block: 6 of 21 -> 12 of 27
    const BlockDrawRules heavierTwo = Parse(j);
    // The same JSON is edited further, so the 2 keeps its weight of 12 here. The weights are now
    // 0, 2, 3, 4, 5 and 12, which sum to 26.
    j["table"]["weights"][0] = 0;  // and the 64 is never dealt
    const BlockDrawRules noSixtyFour = Parse(j);
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::map<double, int> stock = Draws(BlockDrawRules::Default(), seed, kDraws);
        const std::map<double, int> heavier = Draws(heavierTwo, seed, kDraws);
        const std::map<double, int> without = Draws(noSixtyFour, seed, kDraws);
        // 0.286 -> 0.444 of the draws: far outside the noise of 100000 draws (sigma about 0.0015).
        EXPECT_GT(heavier.at(2), stock.at(2) + kDraws / 10);
        // The tolerance of 0.01 is about six sigma, wide enough for sampling noise yet far
        // narrower than the shift being tested.
        EXPECT_NEAR(heavier.at(2) / double(kDraws), 12.0 / 27.0, 0.01);
        // The other values lose their share together, each keeping its weight against the rest.
        for (double v : {4, 8, 16, 32, 64}) EXPECT_LT(heavier.at(v), stock.at(v)) << v;
        // Asks with count() because at() would throw for a value that was never dealt.
        EXPECT_EQ(without.count(64), 0u);
        EXPECT_NEAR(without.at(2) / double(kDraws), 12.0 / 26.0, 0.01);
    }
}

// Raising the threshold to 1024 must delay the target: a result of 512 counts under the default
// rules but not under the later ones, while 256 counts under neither and 2048 under both.
TEST(BlockDrawRulesFile, MilestonesFollowTheTargetThreshold) {
    json j = ShippedJson();
    j["milestones"]["targetAbove"] = 1024;
    const BlockDrawRules later = Parse(j);
    struct Case {
        double value;
        bool stockTarget, laterTarget;
    };
    for (const Case& c : {Case{256, false, false}, Case{512, true, false}, Case{2048, true, true}}) {
        // Two equal states, one for each rule set, so nothing the first call does can affect the
        // second.
        MilestoneState a{N(2), N(2), N(64)}, b = a;
        EXPECT_EQ(MilestoneRules::OnMergeResult(BlockDrawRules::Default(), a, N(c.value)).newTarget,
                  c.stockTarget)
            << c.value;
        EXPECT_EQ(MilestoneRules::OnMergeResult(later, b, N(c.value)).newTarget, c.laterTarget) << c.value;
    }
}

}  // namespace
