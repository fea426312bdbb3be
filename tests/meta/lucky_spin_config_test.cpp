// The lucky spin's settings: the shipped file reads, and settings the wheel cannot use are refused
// whole rather than half taken.
#include <gtest/gtest.h>

#include <string>

#include "meta/shop/lucky_spin_config.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

TEST(LuckySpinConfigTest, TheShippedSpinReads) {
    const auto c = LuckySpinConfig::LoadFromAssetDir(std::string(TWOFOLD_BINARY_DIR) + "/assets");
    ASSERT_TRUE(c);
    EXPECT_GT(c->baseCoins, 0);
    ASSERT_FALSE(c->zones.empty());
    EXPECT_FLOAT_EQ(c->zones.front().percent, 0) << "the bar's left end has a multiplier";
}

TEST(LuckySpinConfigTest, UnusableSettingsAreRefused) {
    const std::string zones = R"("zones": [{"percent": 0, "multi": 2}, {"percent": 0.5, "multi": 3}])";
    const auto ok = LuckySpinConfig::FromJson(R"({"baseCoins": 50, "duration": 1.2, )" + zones + "}");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->baseCoins, 50);
    EXPECT_FLOAT_EQ(ok->duration, 1.2f);
    ASSERT_EQ(ok->zones.size(), 2u);
    EXPECT_FLOAT_EQ(ok->zones[1].percent, 0.5f);
    EXPECT_FLOAT_EQ(ok->zones[1].multi, 3);

    const char* refused[] = {
        "not json",
        R"({"duration": 1, "zones": [{"percent": 0, "multi": 2}]})",                    // no base
        R"({"baseCoins": -5, "duration": 1, "zones": [{"percent": 0, "multi": 2}]})",   // negative
        R"({"baseCoins": 2.5, "duration": 1, "zones": [{"percent": 0, "multi": 2}]})",  // not whole
        R"({"baseCoins": 50, "duration": 0, "zones": [{"percent": 0, "multi": 2}]})",   // no sweep
        R"({"baseCoins": 50, "duration": 1, "zones": []})",
        R"({"baseCoins": 50, "duration": 1, "zones": [{"percent": 1.5, "multi": 2}]})",  // off the bar
        R"({"baseCoins": 50, "duration": 1, "zones": [{"percent": 0, "multi": 0}]})",
        R"({"baseCoins": 50, "duration": 1, "zones": [{"percent": 0, "multi": 1000}]})",
        // out of order: the walk would never reach the second
        R"({"baseCoins": 50, "duration": 1, "zones": [{"percent": 0.5, "multi": 2}, {"percent": 0.2, "multi": 3}]})",
        R"({"baseCoins": 50, "duration": 1, "zones": [{"percent": 0.2, "multi": 2}, {"percent": 0.2, "multi": 3}]})",
    };
    for (const char* text : refused) EXPECT_FALSE(LuckySpinConfig::FromJson(text)) << text;
}

}  // namespace
