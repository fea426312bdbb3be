#pragma once
// Our stand-in for a remote config service: defaults, a fetch from a configurable source (a file
// or an http(s):// address, fetched by libcurl with a connect and a total timeout, no redirects,
// bounded size) on a worker thread, a cache in the data folder that serves fetches younger than
// the cache expiration, activation, and reads of single values. Activated values are kept in the
// cache file, so an offline start reads what the last run activated (or the defaults).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/time/clock.h"
#include "services/remote/remote_document.h"

namespace twofold::services {

enum class FetchStatus { Success, Failure, Pending };
const char* FetchStatusName(FetchStatus status);

enum class DependencyStatus { Available, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

struct RemoteConfigOptions {
    std::string source;     // file path or http(s):// address; empty: offline
    std::string cacheFile;  // in the data folder; empty: no cache
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 8000;
};

class RemoteConfigService {
  public:
    RemoteConfigService() = default;
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // The process's service (the app configures it from the command line).
    static RemoteConfigService& Default();

    // Sets the source and cache, and reads the values the last run activated.
    void Configure(RemoteConfigOptions options);
    DependencyStatus CheckDependencies() const { return DependencyStatus::Available; }
    void SetDefaults(RemoteValues defaults);

    // Starts a fetch unless one runs; poll FetchDone. A cached fetch younger than the expiration
    // completes at once without going out.
    // With a clock, the fetch counts as that clock's worker while it runs, so a virtual clock does
    // not move on meanwhile (headless runs wait for the answer as a player would).
    void FetchAsync(double cacheExpirationSeconds, engine::Clock* clock = nullptr);
    bool FetchDone() const { return !fetching_; }
    FetchStatus lastFetchStatus() const;
    std::string lastFetchError() const;
    bool hasSource() const;         // false: configured offline, a fetch never goes out
    int64_t lastFetchTime() const;  // seconds since the epoch, 0 before a successful fetch
    bool lastFetchFromCache() const;

    // Fetched values become the ones read; false when there was nothing new.
    bool Activate();
    std::optional<std::string> GetValue(std::string_view key) const;

    // Waits for a fetch in flight to end (its timeouts bound the wait); called before the clock it
    // reports to goes away.
    void WaitForFetch() { Join(); }

    // Fetches a document the same way, for tests and tools: the text, or nullopt with `error`.
    static std::optional<std::string> Download(const RemoteConfigOptions& options, std::string& error);

  private:
    void Join();
    void WriteCache();

    mutable std::mutex mutex_;
    RemoteConfigOptions options_;
    RemoteValues defaults_, active_, fetched_;
    bool hasFetched_ = false;
    FetchStatus status_ = FetchStatus::Pending;
    std::string error_;
    int64_t fetchTime_ = 0;
    int64_t activeFetchTime_ = 0;
    bool fromCache_ = false;
    std::atomic<bool> fetching_{false};
    std::thread worker_;
};

}  // namespace twofold::services
