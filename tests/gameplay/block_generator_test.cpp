// The dealt range, the weighted table and the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game_core/queue/block_generator.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

BigNumber N(double v) {
    return BigNumber(v, 0).compressed();
}

// The default thresholds follow from min times factor: 2 x 512 = 1024, 4 x 2048 = 8192, 8 x 4096 =
// 32768. The factor then stays at 4096, so 2^20 gives a min of 2^20 / 4096 = 256. A highest block
// equal to a threshold keeps the lower range, and an empty board's 0 gets the first one.
TEST(BlockRange, RisesWithTheHighestBlock) {
    struct Case {
        double highest, min, max;
    };
    const Case cases[] = {{0, 2, 64},
                          {2, 2, 64},
                          {1024, 2, 64},
                          {1025, 4, 128},
                          {2048, 4, 128},
                          {8192, 4, 128},
                          {8193, 8, 256},
                          {16384, 8, 256},
                          {32768, 8, 256},
                          {65536, 16, 512},
                          {std::ldexp(1.0, 20), 256, 8192},
                          {std::ldexp(1.0, 40), std::ldexp(1.0, 28), std::ldexp(1.0, 33)}};
    for (const Case& c : cases) {
        BigNumber min, max;
        BlockDrawRules::Default().CalculateMinMaxBlockValue(N(c.highest), min, max);
        EXPECT_EQ(min, N(c.min)) << c.highest;
        EXPECT_EQ(max, N(c.max)) << c.highest;
    }
    // An infinite highest block stops the climb instead of looping for ever.
    BigNumber min, max;
    BlockDrawRules::Default().CalculateMinMaxBlockValue(BigNumber(1, 1000), min, max);
    // No particular range is expected for infinity, just that the call returns with a usable
    // positive min.
    EXPECT_TRUE(min > N(0));
}

// Sets no rules on the generator, so it also pins down what a generator deals without any
// configuration.
TEST(BlockDrawTable, SixValuesLargestFirstWithRisingWeights) {
    BlockGenerator g;
    BigNumber min, max;
    g.CalculateRateValue(N(2), min, max);
    ASSERT_EQ(g.rateValues.size(), 6u);
    const double values[] = {64, 32, 16, 8, 4, 2};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(g.rateValues[i].value, N(values[i]));
        EXPECT_FLOAT_EQ(g.rateValues[i].rate, static_cast<float>(i + 1) / 6.0f);
    }
    // The weights 1 to 6 sum to 21, and 21 / 6 = 3.5. Adding rounded float sixths may miss that
    // slightly, hence the tolerance.
    EXPECT_NEAR(g.sumRate, 3.5f, 1e-5f);
    EXPECT_EQ(g.ValueAt(0), N(64));
    // The sum itself is a possible draw, because the random range is closed, and it must land on
    // the last entry.
    EXPECT_EQ(g.ValueAt(3.5f), N(2));
    EXPECT_EQ(g.ValueAt(1.0f / 6.0f + 0.01f), N(32));
    EXPECT_EQ(g.ValueAt(99), N(2));  // beyond the sum: the last entry
    BlockGenerator empty;
    // A generator whose table was never calculated deals a 2 instead of reading an entry that is
    // not there.
    EXPECT_EQ(empty.RandomByRate(), N(2));
}

TEST(BlockDrawTable, DrawFrequenciesFollowTheWeights) {
    BlockRandom::SetSeed(20240611);
    BlockGenerator g;
    BigNumber min, max;
    g.CalculateRateValue(N(2048), min, max);  // 4 ... 128
    std::map<double, int> counts;
    constexpr int kDraws = 210000;
    for (int i = 0; i < kDraws; ++i) counts[static_cast<double>(g.RandomByRate())] += 1;
    ASSERT_EQ(counts.size(), 6u);
    const std::pair<double, int> expected[] = {{4, 6}, {8, 5}, {16, 4}, {32, 3}, {64, 2}, {128, 1}};
    for (auto [value, weight] : expected) {
        // For the 4 block p is 6/21, so 60000 draws are expected with a sigma of about 207, and
        // five sigma allows about 1035 either way.
        const double p = weight / 21.0;
        const double sigma = std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(counts[value], kDraws * p, 5 * sigma) << value;
    }
}

TEST(BlockRandom, SeedRepeatsTheSequenceAndStaysInTheClosedRange) {
    BlockRandom::SetSeed(7);
    float a[50];
    for (float& x : a) x = BlockRandom::UniformClosed(3.5f);
    BlockRandom::SetSeed(7);
    for (float x : a) {
        EXPECT_EQ(BlockRandom::UniformClosed(3.5f), x);
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 3.5f);
    }
    // A range of zero width has one possible result, and the call must return it.
    EXPECT_EQ(BlockRandom::UniformClosed(0), 0.0f);
}

}  // namespace
