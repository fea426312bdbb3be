#include "flow/game/game_manager.h"
#include "locale/message.h"
#include "sdk/ads/ads_manager.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UIManager;

void GameManagerExtension::RebornByAds() {
    AdsManager::ShowVideo(
        [](std::string, double) {
            UIManager::ShowToast(locale::Msg("Back in the game!"), ToastType::Success, 5);
        },
        [](std::string) {
            UIManager::ShowToast(locale::Msg("Could not continue the game."), ToastType::Error, 5);
        });
}

}  // namespace twofold
