#pragma once
// Frame times of a window run (--frame-stats): how long each drawn frame took to make (game frame,
// display list, drawing, present) and how long after the previous one it reached the screen,
// reported as histograms with the longest frames at the end of the run.
#include <cstdint>
#include <string>
#include <vector>

namespace twofold::app {

class FrameStats {
  public:
    struct Frame {
        int64_t number = 0;    // the game's frame count
        double work = 0;       // seconds spent on it
        double interval = -1;  // seconds since the previous drawn frame; < 0: none (first, after idle)
        double update = 0;     // of `work`: the game frame alone
    };
    // Upper edges of the histogram's buckets, in milliseconds; the last bucket is open.
    static const std::vector<double>& BucketEdges();

    void Add(const Frame& frame);
    int count() const { return count_; }
    // Bucket counts over BucketEdges() plus one open bucket.
    const std::vector<int>& workHistogram() const { return work_; }
    const std::vector<int>& intervalHistogram() const { return interval_; }
    // The longest frames by work, longest first.
    const std::vector<Frame>& longest() const { return longest_; }
    // The frames that came longest after the one before, longest first.
    const std::vector<Frame>& longestIntervals() const { return longest_intervals_; }
    std::string Report() const;

    static constexpr size_t kLongestKept = 10;

  private:
    static int Bucket(double seconds);
    // Keeps the kLongestKept largest frames by `key` in `list`, largest first.
    static void Keep(std::vector<Frame>& list, const Frame& frame, double Frame::*key);
    int count_ = 0;
    double total_work_ = 0;
    std::vector<int> work_ = std::vector<int>(BucketEdges().size() + 1, 0);
    std::vector<int> interval_ = std::vector<int>(BucketEdges().size() + 1, 0);
    std::vector<Frame> longest_;
    std::vector<Frame> longest_intervals_;
};

}  // namespace twofold::app
