#include "engine/log/log.h"
#include "game_core/wallet.h"
#include "gameplay/controller/gameplay_controller.h"
#include "sdk/ads/ads_manager.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

// No waiting overlay: a video closed before its reward calls back neither way, and the overlay
// would stay up over the game.
void GameplayController::GetItem(const std::string& id, int32_t value) {
    AdsManager::ShowVideo(
        [id, value](std::string, double) {
            if (const std::optional<BoosterKind> kind = BoosterKindOf(id))
                Wallet::Player().AddBoosters(*kind, value);
            engine::Debug::Log("get coin success");
            Kelvor::UI::UIManager::ShowToast("+" + std::to_string(value) + " " + id + "!", ToastType::Success,
                                             3);
        },
        [](std::string) { engine::Debug::Log("get item failed"); });
}

}  // namespace twofold
