// The start-up data step of DataManager, kept with the start-up flow it belongs to.
#include <map>

#include "data/data_manager.h"
#include "engine/app/application.h"
#include "engine/log/log.h"
#include "flow/startup/damaged_progress.h"
#include "flow/startup/loading.h"
#include "flow/startup/store_page.h"
#include "locale/message.h"
#include "sdk/analytics/analytic_manager.h"
#include "sdk/remote/remote_config_manager.h"
#include "sdk/remote/remote_setting_base.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {

// Used both to register the default and to look the value up, so the two cannot drift apart.
constexpr const char* kGameConfigs = "game_configs";
constexpr const char* kFallback = "{   \"nav_User\": \"none\" }";

// The forced update: the store page of the other application, then the game quits.
void ShowForcedUpdate(const std::string& pkg) {
    Kelvor::UI::UIManager::ShowDialog(locale::Msg("Update required"),
                                      locale::Msg("Please move to the new version of the game."),
                                      [pkg] {
                                          const std::string address = StorePage::Address(pkg);
                                          if (!address.empty()) engine::Application::OpenURL(address);
                                          engine::Application::Quit();
                                      },
                                      {});
}

engine::Coroutine<ProcessResult> LoadGameDataRoutine(PlayerStatistics* profile,
                                                     std::function<void(float)> progress) {
    ProcessResult result(ProcessResult::Status::Success, "");
    if (profile) {
        const engine::Task<ProcessResult> read = profile->Load();
        result = co_await read;
        if (!result.IsSuccess()) DataManager::NoteProfileDamaged();
    }
    DataManager::OnProfileLoaded.Invoke();
    TellAboutDamagedProgress();
    if (progress) progress(0.5f);
    auto fake = Loading::FakeLoading(0.5f, 1.0f, 500, progress);
    co_await std::move(fake);

    std::map<std::string, std::string> defaults = {{kGameConfigs, RemoteSettingBase{}.ToJson()}};
    RemoteConfigManager::isDebug = false;
    auto init = RemoteConfigManager::Init(std::move(defaults));
    co_await std::move(init);
    // A document that does not parse leaves the defaults in force.
    const RemoteSettingBase settings =
        RemoteSettingBase::Parse(RemoteConfigManager::TryGetValue(kGameConfigs, std::string(kFallback)))
            .value_or(RemoteSettingBase{});
    AnalyticManager::isAvaiable = true;

    result.status = ProcessResult::Status::Success;
    std::string pkg;
    if (settings.UseNavUser(pkg)) {
        ShowForcedUpdate(pkg);
        result.status = ProcessResult::Status::Error;
    }
    co_return result;
}

}  // namespace

engine::Task<ProcessResult> DataManager::LoadGameData(std::function<void(float)> progress) {
    DataManager* self = Instance();
    if (!self) {
        engine::Debug::LogError("DataManager: none in the scene; the profile stays at its defaults");
        // An already finished success lets the start-up go on to the main menu.
        return engine::Task<ProcessResult>::FromResult(ProcessResult(ProcessResult::Status::Success, ""));
    }
    // The routine runs on the same component whose _playerStatistics holds the profile behind the
    // raw pointer.
    return self->StartTask(LoadGameDataRoutine(self->_playerStatistics.get(), std::move(progress)));
}

}  // namespace twofold
