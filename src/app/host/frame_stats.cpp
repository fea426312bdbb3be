/*
 * Sorts the work and interval of drawn frames into fixed millisecond buckets, keeps short lists of
 * the worst frames and prints both as text. Add does all the collecting and its memory stays
 * bounded however long the run is; Report only reads. Times are held in seconds and become
 * milliseconds for bucketing and printing.
 */
#include "app/host/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace twofold::app {

// The edges must stay ascending for the binary search in Bucket, and the histograms take their
// size from this list.
const std::vector<double>& FrameStats::BucketEdges() {
    // Around the 16.7 ms of a 60 Hz display: under it a frame is in time, over 20 ms one is lost.
    static const std::vector<double> edges{1, 2, 4, 8, 12, 16.7, 20, 33.4, 50};
    return edges;
}

// Finds the first edge above the time, so a time equal to an edge belongs to the next bucket. For
// example 0.010 s is 10 ms, past the edges 1, 2, 4 and 8, which gives index 4; 60 ms is past all
// nine and gives 9, the open bucket.
int FrameStats::Bucket(double seconds) {
    const auto& edges = BucketEdges();
    const double ms = seconds * 1000;
    return static_cast<int>(std::upper_bound(edges.begin(), edges.end(), ms) - edges.begin());
}

void FrameStats::Add(const Frame& frame) {
    ++count_;
    total_work_ += frame.work;
    ++work_[static_cast<size_t>(Bucket(frame.work))];
    // A frame without a predecessor counts as work only, so the interval column can add up to less
    // than the frame count.
    if (frame.interval >= 0) ++interval_[static_cast<size_t>(Bucket(frame.interval))];
    Keep(longest_, frame, &Frame::work);
    if (frame.interval >= 0) Keep(longest_intervals_, frame, &Frame::interval);
}

void FrameStats::Keep(std::vector<Frame>& list, const Frame& frame, double Frame::*key) {
    // A full list turns away a frame that merely ties with its last entry, so the earlier one
    // stays.
    if (list.size() >= kLongestKept && !(frame.*key > list.back().*key)) return;
    auto larger = [key](const Frame& a, const Frame& b) { return a.*key > b.*key; };
    // The comparison is reversed to keep the list descending; equal frames stay in order of
    // arrival.
    list.insert(std::upper_bound(list.begin(), list.end(), frame, larger), frame);
    if (list.size() > kLongestKept) list.pop_back();
}

std::string FrameStats::Report() const {
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "frame stats: %d frames drawn, %.3f ms of work per frame on average\n",
                  count_, count_ > 0 ? total_work_ * 1000 / count_ : 0.0);
    out += line;
    out += "  ms           work  interval\n";
    const auto& edges = BucketEdges();
    // Runs one past the last edge to print the open bucket.
    for (size_t i = 0; i <= edges.size(); ++i) {
        if (i < edges.size())
            std::snprintf(line, sizeof line, "  < %-8.1f %6d %9d\n", edges[i], work_[i], interval_[i]);
        else
            std::snprintf(line, sizeof line, "  >= %-7.1f %6d %9d\n", edges.back(), work_[i], interval_[i]);
        out += line;
    }
    auto list = [&](const char* title, const std::vector<Frame>& frames) {
        out += title;
        for (const Frame& f : frames) {
            if (f.interval >= 0)
                std::snprintf(line, sizeof line, "    frame %lld: %.2f (%.2f), %.2f\n",
                              static_cast<long long>(f.number), f.work * 1000, f.update * 1000,
                              f.interval * 1000);
            else
                std::snprintf(line, sizeof line, "    frame %lld: %.2f (%.2f), -\n",
                              static_cast<long long>(f.number), f.work * 1000, f.update * 1000);
            out += line;
        }
    };
    list("  longest frames (work ms, of it the game frame ms; interval ms):\n", longest_);
    list("  longest intervals (work ms, of it the game frame ms; interval ms):\n", longest_intervals_);
    return out;
}

}  // namespace twofold::app
