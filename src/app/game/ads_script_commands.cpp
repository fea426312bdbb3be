/*
 * Connects the ad, address, analytics and remote-setting services to scripts: a command that
 * closes an ad, a condition on a placement's state, and sections of the JSON dump. Registration
 * subscribes to the ads manager, and the messages gather in a static list until AdsDumpJson takes
 * them. Ad messages, opened addresses and analytics events are used up by the dump that reports
 * them, while placement states, counters and the remote setting are read afresh and can be
 * reported again.
 */
#include "app/game/ads_script_commands.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/analytics/analytic_manager.h"
#include "sdk/remote/remote_config_manager.h"
#include "sdk/remote/remote_setting_base.h"
#include "services/ads/local_ad_service.h"

namespace twofold::app {
namespace {

// The ads manager's messages since the previous dump: the last kKeptMessages of them. Every run
// listens (a window played for hours included), and only a dump empties the list.
constexpr size_t kKeptMessages = 1000;
// A function-local static is built on first use, so the list is there for whichever comes first, a
// message or a dump.
std::deque<std::pair<std::string, std::string>>& Messages() {
    static std::deque<std::pair<std::string, std::string>> messages;
    return messages;
}
void NoteMessage(std::string placement, std::string message) {
    auto& messages = Messages();
    // Room is made before the new entry goes in: with 1000 kept, the next message pushes out the
    // oldest. A deque drops its front without shifting the rest.
    if (messages.size() >= kKeptMessages) messages.pop_front();
    messages.emplace_back(std::move(placement), std::move(message));
}

PlacementState StateOf(const AdsManager& m, Placement::Type type) {
    switch (type) {
        case Placement::Type::INTERSTITAL:
            return m.intersitalState;
        case Placement::Type::REWARD:
            return m.rewardState;
        // Callers in this code pass INTERSTITAL, REWARD or APPOPEN. Another type would be answered
        // with the app-open state, which is why ParseAdCondition turns other types away first.
        default:
            return m.appOpenAdState;
    }
}

ScriptStatus Ad(ScriptContext& ctx, const ScriptArgs& args) {
    if (args.size() != 1 || args[0] != "close") return ScriptStatus::Fail("usage: ad close");
    services::LocalAdService* s = services::LocalAdService::Current();
    if (!s) return ScriptStatus::Fail("no ad service is running");
    std::string why;
    // On a refusal the text left in `why` becomes the script's failure message, and no frame is
    // run.
    if (!s->UserClose(&why)) return ScriptStatus::Fail(why);
    ctx.host.Step();
    return ScriptStatus::Ok();
}

}  // namespace

void RegisterAdsScriptCommands() {
    // The listener is added only if the manager exists by now, so the scene's services have to be
    // built before the commands are registered.
    if (AdsManager* m = AdsManager::Instance())
        m->adMessage.Add([](std::string placement, std::string message) {
            NoteMessage(std::move(placement), std::move(message));
        });
    ScriptRunner::AddCommand("ad", "ad close  the user closes the ad on screen", Ad);
}

size_t ParseAdCondition(const ScriptArgs& args, std::function<bool()>& out, std::string& error) {
    // args[0] is the word `ad` itself, so a condition needs three words. Further words, such as a
    // timeout, are left to the caller, who goes on from the returned 3.
    if (args.size() < 3) {
        error =
            "usage: ad PLACEMENT STATE (INTERSTITAL, REWARD, APPOPEN; NotReady, Requesting, Ready, Showing)";
        return 0;
    }
    const auto type = PlacementTypeFromName(args[1]);
    if (!type || (*type != Placement::Type::INTERSTITAL && *type != Placement::Type::REWARD &&
                  *type != Placement::Type::APPOPEN)) {
        error = "unknown full-screen placement \"" + args[1] + "\" (INTERSTITAL, REWARD, APPOPEN)";
        return 0;
    }
    const auto state = PlacementStateFromName(args[2]);
    if (!state) {
        error = "unknown placement state \"" + args[2] + "\"";
        return 0;
    }
    // The placement and state are copied into the closure, but the manager is looked up at each
    // test, so the condition is plainly false while there is none.
    out = [type = *type, state = *state] {
        const AdsManager* m = AdsManager::Instance();
        return m && StateOf(*m, type) == state;
    };
    return 3;
}

nlohmann::json AdsDumpJson() {
    nlohmann::json j;
    services::LocalAdService* s = services::LocalAdService::Current();
    j["banner"] = s && s->bannerVisible();
    if (const AdsManager* m = AdsManager::Instance())
        for (auto type : {Placement::Type::INTERSTITAL, Placement::Type::REWARD, Placement::Type::APPOPEN})
            j[PlacementTypeName(type)] = PlacementStateName(StateOf(*m, type));
    // A counter that has not been stored yet reads as 0, so these four keys are present in the
    // dump from the start.
    for (const char* key :
         {"BANNER_SHOW_SUCCESS", "INTERSTITALS_SHOW_SUCCESS", "REWARD_SHOW_SUCCESS", "APPOPEN_SHOW_SUCCESS"})
        j[key] = engine::PlayerPrefs::GetInt(key, 0);
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& [placement, message] : Messages()) messages.push_back({placement, message});
    Messages().clear();
    j["messages"] = messages;
    return j;
}

nlohmann::json OpenedDumpJson() {
    // Counts the addresses already reported. With 3 seen and 5 in the list, entries 3 and 4 go out
    // and `seen` becomes 5. If the list has become shorter than `seen`, reporting starts over from
    // 0.
    static size_t seen = 0;
    const auto& opened = engine::Application::openedUrls();
    if (seen > opened.size()) seen = 0;
    nlohmann::json j = nlohmann::json::array();
    for (size_t i = seen; i < opened.size(); ++i) j.push_back(opened[i]);
    seen = opened.size();
    return j;
}

nlohmann::json AnalyticsDumpJson() {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& e : AnalyticManager::Recent()) {
        nlohmann::json params = nlohmann::json::object();
        for (const LogParam& p : e.params) params[p.paramName] = p.paramValue;
        j.push_back({{"event", e.name}, {"params", params}});
    }
    AnalyticManager::Recent().clear();
    return j;
}

nlohmann::json RemoteDumpJson() {
    // A record that does not parse gives way to default-built settings, so `nav_User` is reported
    // either way.
    const auto record = RemoteSettingBase::Parse(
        RemoteConfigManager::TryGetValue("game_configs", RemoteSettingBase{}.ToJson()));
    return {{"nav_User", record.value_or(RemoteSettingBase{}).nav_User}};
}

}  // namespace twofold::app
