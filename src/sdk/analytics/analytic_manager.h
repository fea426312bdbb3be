#pragma once
// The front through which every game event reaches analytics. Nothing is sent until `isAvaiable`
// is set by the start-up (after the remote settings are ready); events before that are dropped.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace twofold {

struct LogParam {
    std::string paramName;
    std::string paramValue;
};

enum class ATTStatus { NOT_DETERMINED = 0, RESTRICTED = 1, AUTHORIZED = 2, DENIED = 3 };

class AnalyticManager {
  public:
    static inline bool isAvaiable = false;
    static inline bool debugLog = false;
    static inline const std::string KEY_LEVEL = "LEVEL";
    static inline const std::string KEY_USER = "USER";

    static void Log(const std::string& eventName);
    static void Log(const std::string& eventName, const std::vector<LogParam>& paramLists);
    static void Log(const std::string& eventName, const LogParam& param);
    static void Log(const std::string& e, const std::string& mess);
    static void LogLevel(int level, const std::string& state);
    static void LogUser(int level, int totalWin, int totalLose, int totalAdSuccess,
                        const std::vector<std::string>& other = {});
    static void RequestAuthorizationTracking() {}
    static ATTStatus Status() { return ATTStatus::NOT_DETERMINED; }

    // Every event logged, for the state dump (name and parameters); cleared by the reader.
    struct Logged {
        std::string name;
        std::vector<LogParam> params;
    };
    static std::vector<Logged>& Recent();
};

// Logs the ads manager's messages as analytics events (the scene connects it to adMessage).
class AnalyticIntegrated : public engine::Component {
  public:
    void LogAds(const std::string& name, const std::string& mess);
};

}  // namespace twofold
