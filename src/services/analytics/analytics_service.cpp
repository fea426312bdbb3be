/*
 * Appends each event as one JSON line to the configured file, moving the file aside when the next
 * line would push it past its limit. Nothing is written until Configure sets a path. One mutex
 * covers the size check, rotation and write, so lines from several threads do not mix.
 */
#include "services/analytics/analytics_service.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/log.h"

namespace twofold::services {

AnalyticsService& AnalyticsService::Default() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::Configure(std::string path, size_t rotateBytes) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    rotateBytes_ = rotateBytes;
}

void AnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
    std::lock_guard lock(mutex_);
    if (path_.empty()) return;
    nlohmann::json line;
    line["event"] = name;
    line["time"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    nlohmann::json p = nlohmann::json::array();
    // Each pair becomes a two-element array, which keeps the order and any repeated names.
    for (const auto& [k, v] : params) p.push_back({k, v});
    line["params"] = p;
    // Invalid UTF-8 is replaced here; the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    // At 262000 bytes, a 200-byte line makes 262200, over the default 262144, so the file rotates
    // first. A missing file sets ec and skips this.
    if (!ec && size + text.size() > rotateBytes_) {
        std::filesystem::rename(path_, path_ + ".1", ec);
        if (ec) engine::Debug::LogWarning("Analytics: could not rotate " + path_ + ": " + ec.message());
    }
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << text;
    if (!out) engine::Debug::LogWarning("Analytics: could not write " + path_);
}

}  // namespace twofold::services
