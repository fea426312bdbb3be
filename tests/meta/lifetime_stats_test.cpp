// The player level the analytics summary and the rating prompt read, from the best block ever.
#include <gtest/gtest.h>

#include "meta/stats/lifetime_stats.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

TEST(PlayerLevelTest, OneUpTo2048ThenOneMorePerDoubling) {
    struct Case {
        double log2;
        int32_t level;
    } cases[] = {{0, 1}, {1, 1}, {11, 1}, {12, 2}, {13, 3}, {16, 6}, {1e9, 1000000}};
    for (const Case& c : cases) EXPECT_EQ(PlayerLevelFor(c.log2), c.level) << c.log2;
}

}  // namespace
