#include "flow/startup/launcher.h"

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "data/user_statistics.h"
#include "flow/game/game_manager.h"
#include "flow/startup/loading.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/analytics/analytic_manager.h"

namespace twofold {

void Launcher::Awake() {
    AnalyticManager::RequestAuthorizationTracking();
}

void Launcher::Start() {
    Loading::Load(
        [](std::function<void(float)> progress) { return DataManager::LoadGameData(std::move(progress)); },
        [self = engine::Ref<Launcher>(this)](ProcessResult r) {
            // The load spans many frames; if this component is gone by then, the Ref is empty and
            // nothing happens.
            if (Launcher* l = self.Get()) l->OnLoaded(r);
        },
        delayComplete);
}

void Launcher::OnApplicationPause(bool paused) {
    if (paused) LogUser();
}

void Launcher::LogUser() {
    AnalyticManager::LogUser(
        UserStatistics::Level(), UserStatistics::WinCount(), UserStatistics::LoseCount(),
        AdsManager::InterstitialSuccess() + AdsManager::RewardSuccess() + AdsManager::OpenAppAdSuccess());
}

void Launcher::OnLoaded(const ProcessResult&) {
    SoundManager::PlayMusic("music_bg");
    LogUser();
    GameManager::Main();
}

}  // namespace twofold
