/*
 * Loads the remote settings at start-up and answers reads of them, all through static state shared
 * by the whole process. Init checks the dependencies, installs the defaults, marks the settings
 * readable, then fetches and activates the fetched values only on success, publishing its progress
 * through Report. Until isRemoteConfigReady is set, the TryGetValue overloads return the caller's
 * fallback; afterwards they do so for missing keys and for numbers that do not parse. Failures
 * show up only in the log and the progress text, since Init returns true on every path.
 */
#include "sdk/remote/remote_config_manager.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "services/remote/remote_config_service.h"

namespace twofold {

namespace {

using services::DependencyStatus;
using services::FetchStatus;
using services::RemoteConfigService;

// Null means the default service. The pointer is stored without ownership, so a service set here
// must outlive its use.
RemoteConfigService*& ServiceOverride() {
    static RemoteConfigService* service = nullptr;
    return service;
}

// The last stage and text are stored before the listeners run, so a listener reading them sees the
// report it is being called for.
void Report(RemoteConfigProgress stage, const std::string& message) {
    RemoteConfigManager::lastStage = stage;
    RemoteConfigManager::lastMessage = message;
    RemoteConfigManager::OnRemoteConfigProgress.Invoke(stage, message);
}

constexpr double kCacheExpiration = 12 * 3600.0;

// Takes seconds since the Unix epoch: 0 gives "1970-01-01 00:00:00 UTC", 23 characters, which fits
// the buffer with its terminator.
std::string FetchTimeText(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return buffer;
}

}  // namespace

const char* RemoteConfigProgressName(RemoteConfigProgress stage) {
    switch (stage) {
        case RemoteConfigProgress::None:
            return "None";
        case RemoteConfigProgress::CheckAndFixDependenciesAsync:
            return "CheckAndFixDependenciesAsync";
        case RemoteConfigProgress::SetDefaultsAsync:
            return "SetDefaultsAsync";
        case RemoteConfigProgress::FetchDataAsync:
            return "FetchDataAsync";
    }
    return "?";
}

RemoteConfigService& RemoteConfigManager::Service() {
    return ServiceOverride() ? *ServiceOverride() : RemoteConfigService::Default();
}
void RemoteConfigManager::SetService(RemoteConfigService* service) {
    ServiceOverride() = service;
}

engine::Coroutine<bool> RemoteConfigManager::Init(std::map<std::string, std::string> defaults) {
    instance = std::make_shared<RemoteConfigManager>();
    // Bound once: calling SetService while the fetch is awaited does not change the service this
    // run uses, so that service must stay alive until the routine ends.
    RemoteConfigService& service = Service();

    Report(RemoteConfigProgress::CheckAndFixDependenciesAsync, "START");
    const DependencyStatus dependencies = service.CheckDependencies();
    const std::string statusName = services::DependencyStatusName(dependencies);
    if (dependencies == DependencyStatus::Available)
        engine::Debug::Log("DependencyStatus: " + statusName);
    else
        engine::Debug::LogError("Could not resolve all Firebase dependencies: " + statusName);
    Report(RemoteConfigProgress::CheckAndFixDependenciesAsync, "RESULT: " + statusName);
    // Leaving here installs no defaults and does not raise the ready flag, so on a first run every
    // read gives the caller's fallback.
    if (dependencies != DependencyStatus::Available) co_return true;

    Report(RemoteConfigProgress::CheckAndFixDependenciesAsync, "START");
    services::RemoteValues values;
    for (auto& [k, v] : defaults) values[k] = v;
    service.SetDefaults(std::move(values));
    engine::Debug::Log("RemoteConfig configured and ready!");
    // Raised before the fetch, so settings can already be read while the request is running.
    isRemoteConfigReady = true;
    Report(RemoteConfigProgress::CheckAndFixDependenciesAsync, "isFirebaseInitialized TRUE");

    engine::Debug::Log("Fetching data...");
    Report(RemoteConfigProgress::FetchDataAsync, "START");
    engine::Scene* scene = engine::Scene::Active();
    // Debug mode passes a cache expiration of 0 instead of 43200 seconds. Without an active scene
    // the clock is null.
    service.FetchAsync(isDebug ? 0 : kCacheExpiration, scene ? &scene->clock() : nullptr);
    {
        const engine::WaitUntil fetched([&service] { return service.FetchDone(); });
        co_await fetched;
    }
    const FetchStatus status = service.lastFetchStatus();
    if (status == FetchStatus::Pending) {
        engine::Debug::LogError("Retrieval hasn't finished.");
        Report(RemoteConfigProgress::FetchDataAsync, "IsCompleted");
    } else if (status != FetchStatus::Success && !service.hasSource()) {
        // Offline by choice: nothing failed, the game plays on the last activated or default values.
        engine::Debug::Log("RemoteConfig: offline (no remote source configured), using the stored settings");
        Report(RemoteConfigProgress::FetchDataAsync, services::FetchStatusName(status));
    } else if (status != FetchStatus::Success) {
        engine::Debug::LogError(fmt::format("{0} was unsuccessful\n{1}: {2}", "FetchComplete",
                                            "LastFetchStatus", services::FetchStatusName(status)));
        if (const std::string why = service.lastFetchError(); !why.empty())
            engine::Debug::LogWarning("RemoteConfig: " + why);
        Report(RemoteConfigProgress::FetchDataAsync, services::FetchStatusName(status));
    } else {
        // Only this branch activates fetched values; the others leave the service's active values
        // alone.
        service.Activate();
        engine::Debug::Log(fmt::format("Remote data loaded and ready for use. Last fetch time {0}.",
                                       FetchTimeText(service.lastFetchTime())));
        Report(RemoteConfigProgress::FetchDataAsync, "Fetch successful");
    }
    co_return true;
}

std::string RemoteConfigManager::TryGetValue(const std::string& key, const std::string& defaultValue) {
    if (!isRemoteConfigReady) return defaultValue;
    return Service().GetValue(key).value_or(defaultValue);
}

int32_t RemoteConfigManager::TryGetValue(const std::string& key, int32_t defaultValue) {
    if (!isRemoteConfigReady) return defaultValue;
    const auto text = Service().GetValue(key);
    if (!text) return defaultValue;
    int64_t v = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, v);
    // The whole text must be a decimal integer: "12abc", " 12", "+12" and empty text give the
    // default, as does a number too large for 64 bits.
    if (ec != std::errc() || p != end) return defaultValue;
    // For example, 4294967297 becomes 1 and 3000000000 becomes -1294967296.
    return static_cast<int32_t>(static_cast<uint32_t>(v));  // cut to 32 bits
}

float RemoteConfigManager::TryGetValue(const std::string& key, float defaultValue) {
    if (!isRemoteConfigReady) return defaultValue;
    const auto text = Service().GetValue(key);
    if (!text) return defaultValue;
    double v = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, v);
    // Text such as "nan" or "inf" parses without an error, so it is rejected here. The 3.0e38
    // bound lies below the largest float, about 3.4e38, so the narrowing cannot overflow.
    if (ec != std::errc() || p != end || !std::isfinite(v) || std::fabs(v) > 3.0e38) return defaultValue;
    // The fraction is dropped toward zero, so "2.75" reads as 2; a returned default keeps its
    // fraction.
    return static_cast<float>(std::trunc(v));
}

}  // namespace twofold
