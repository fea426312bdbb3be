/*
 * Passes game events to the analytics service and keeps copies for later reading. The Log
 * overloads that do the work check isAvaiable, write an optional debug line and hand over to Send,
 * which converts the parameters and logs the event. LogLevel, LogUser and the ads hook build their
 * names and parameters and then go through those overloads, so the same gate covers them.
 */
#include "sdk/analytics/analytic_manager.h"

#include "engine/log/log.h"
#include "services/analytics/analytics_service.h"

namespace twofold {

namespace {

void Send(const std::string& name, const std::vector<LogParam>& params) {
    services::AnalyticsParams p;
    for (const LogParam& lp : params) p.emplace_back(lp.paramName, lp.paramValue);
    services::AnalyticsService::Default().LogEvent(name, p);
    auto& recent = AnalyticManager::Recent();
    // The cap bounds memory when nobody clears the list: with 1000 entries held, further events
    // are still sent but not kept.
    if (recent.size() < 1000) recent.push_back({name, params});
}

}  // namespace

std::vector<AnalyticManager::Logged>& AnalyticManager::Recent() {
    static std::vector<Logged> recent;
    return recent;
}

void AnalyticManager::Log(const std::string& eventName) {
    if (!isAvaiable) return;
    if (debugLog) engine::Debug::Log("Log: " + eventName);
    Send(eventName, {});
}

void AnalyticManager::Log(const std::string& eventName, const std::vector<LogParam>& paramLists) {
    if (!isAvaiable) return;
    if (debugLog) {
        std::string line = eventName + " | ";
        for (const LogParam& p : paramLists) line += p.paramName + ": " + p.paramValue + " | ";
        engine::Debug::Log(line);
    }
    Send(eventName, paramLists);
}

void AnalyticManager::Log(const std::string& eventName, const LogParam& param) {
    if (!isAvaiable) return;
    if (debugLog) engine::Debug::Log("Log: " + eventName + " | " + param.paramName + ": " + param.paramValue);
    Send(eventName, {param});
}

void AnalyticManager::Log(const std::string& e, const std::string& mess) {
    Log(e, LogParam{e, mess});
}

void AnalyticManager::LogLevel(int level, const std::string& state) {
    // Level 12 with state "Win" becomes the event LEVEL with the parameter LEVEL_12 = Win.
    Log(KEY_LEVEL, LogParam{KEY_LEVEL + "_" + std::to_string(level), state});
}

void AnalyticManager::LogUser(int level, int totalWin, int totalLose, int totalAdSuccess,
                              const std::vector<std::string>& other) {
    std::vector<LogParam> params = {{"LEVEL", std::to_string(level)},
                                    {"Win", std::to_string(totalWin)},
                                    {"Lose", std::to_string(totalLose)},
                                    {"Ads", std::to_string(totalAdSuccess)}};
    // Each extra tag serves as both name and value, so "vip" is sent as vip = vip.
    for (const std::string& t : other) params.push_back({t, t});
    Log(KEY_USER, params);
}

void AnalyticIntegrated::LogAds(const std::string&, const std::string& mess) {
    // The message text itself becomes the event name, without parameters.
    AnalyticManager::Log(mess);
}

}  // namespace twofold
