#pragma once
// Our stand-in for an analytics service: each event with its text parameters is appended, in
// order, as one JSON line to a file in the data folder. Past a size limit the file is rotated to
// one older file (".1"), so it stays bounded. No identifier of the person or the machine is
// written: only the event's name, its parameters and the time.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace twofold::services {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
  public:
    static AnalyticsService& Default();

    // "<folder>/analytics.jsonl"; an empty path writes nothing.
    void Configure(std::string path, size_t rotateBytes = 256 * 1024);
    void LogEvent(const std::string& name, const AnalyticsParams& params = {});
    const std::string& path() const { return path_; }

  private:
    std::mutex mutex_;
    std::string path_;
    size_t rotateBytes_ = 256 * 1024;
};

}  // namespace twofold::services
