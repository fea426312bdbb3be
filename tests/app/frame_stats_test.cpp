// Frame times for --frame-stats: the histogram buckets and the longest frames it names.
#include "app/host/frame_stats.h"

#include <gtest/gtest.h>

namespace {

using twofold::app::FrameStats;

TEST(FrameStats, FramesLandInTheBucketUnderTheirUpperEdge) {
    struct Case {
        double ms;
        size_t bucket;
    };
    // Edges 1, 2, 4, 8, 12, 16.7, 20, 33.4, 50: an edge belongs to the bucket above it.
    const Case cases[] = {{0.2, 0}, {1.0, 1}, {16.6, 5}, {16.7, 6}, {19.9, 6}, {20.0, 7}, {34, 8}, {500, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        FrameStats stats;
        stats.Add({1, c.ms / 1000, c.ms / 1000, 0});
        ASSERT_EQ(stats.workHistogram().size(), FrameStats::BucketEdges().size() + 1);
        EXPECT_EQ(stats.workHistogram()[c.bucket], 1);
        EXPECT_EQ(stats.intervalHistogram()[c.bucket], 1);
    }
}

TEST(FrameStats, KeepsTheLongestFramesInOrderAndSkipsMissingIntervals) {
    FrameStats stats;
    for (int i = 0; i < 30; ++i) {
        const double work = (i % 7 + 1) * 0.001 + i * 1e-6;  // distinct, out of order
        stats.Add({i, work, i == 29 ? -1.0 : 0.016 + i * 1e-4, work / 2});
    }
    EXPECT_EQ(stats.count(), 30);
    ASSERT_EQ(stats.longest().size(), FrameStats::kLongestKept);
    for (size_t i = 1; i < stats.longest().size(); ++i)
        EXPECT_GT(stats.longest()[i - 1].work, stats.longest()[i].work);
    EXPECT_EQ(stats.longest().front().number, 27);  // 27 % 7 == 6: the largest work, latest of those
    // The frame after a pause has no interval: it is not in the interval list or histogram.
    EXPECT_EQ(stats.longestIntervals().front().number, 28);
    int intervals = 0;
    for (int n : stats.intervalHistogram()) intervals += n;
    EXPECT_EQ(intervals, 29);
    EXPECT_NE(stats.Report().find("30 frames drawn"), std::string::npos);
}

}  // namespace
