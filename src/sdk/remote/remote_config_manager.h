#pragma once
// Remote settings as the game reads them: installs defaults, fetches and activates the remote
// values (through the remote config service), reports each stage on OnRemoteConfigProgress, and
// reads single values with a fallback. Offline, or with an unreadable document, reads give the
// defaults (or what an earlier run activated).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/delegate/delegate.h"
#include "engine/routine/coroutine.h"

namespace twofold {

namespace services {
class RemoteConfigService;
}

enum class RemoteConfigProgress {
    None = 0,
    CheckAndFixDependenciesAsync = 1,
    SetDefaultsAsync = 2,
    FetchDataAsync = 3
};
const char* RemoteConfigProgressName(RemoteConfigProgress stage);

class RemoteConfigManager {
  public:
    static inline engine::ListenerList<RemoteConfigProgress, std::string> OnRemoteConfigProgress;
    static inline std::shared_ptr<RemoteConfigManager> instance;
    static inline bool isRemoteConfigReady = false;
    static inline bool isDebug = false;
    // The last stage reported and its text, for the tools to show.
    static inline RemoteConfigProgress lastStage = RemoteConfigProgress::None;
    static inline std::string lastMessage;

    // Run it as a routine of a component and await it; it never fails for an unavailable service.
    static engine::Coroutine<bool> Init(std::map<std::string, std::string> defaults);

    static std::string TryGetValue(const std::string& key, const std::string& defaultValue);
    static int32_t TryGetValue(const std::string& key, int32_t defaultValue);
    static float TryGetValue(const std::string& key, float defaultValue);

    // The service the manager uses (tests point it at their own).
    static services::RemoteConfigService& Service();
    static void SetService(services::RemoteConfigService* service);
};

}  // namespace twofold
