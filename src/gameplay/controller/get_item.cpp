#include "engine/log/log.h"
#include "game_core/wallet.h"
#include "gameplay/controller/gameplay_controller.h"
#include "locale/message.h"
#include "sdk/ads/ads_manager.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {

// "+2 Swap!": one text per booster, so a language can inflect the name with the count.
locale::Message BoosterToast(const std::string& id, int32_t count) {
    const std::optional<BoosterKind> kind = BoosterKindOf(id);
    if (kind == BoosterKind::Swap) return locale::MsgN("+{count} Swap!", "+{count} Swap!", count);
    if (kind == BoosterKind::Smash) return locale::MsgN("+{count} Smash!", "+{count} Smash!", count);
    return locale::Untranslated("+" + std::to_string(count) + " " + id + "!");
}

}  // namespace

// No waiting overlay: a video closed before its reward calls back neither way, and the overlay
// would stay up over the game.
void GameplayController::GetItem(const std::string& id, int32_t value) {
    AdsManager::ShowVideo(
        [id, value](std::string, double) {
            if (const std::optional<BoosterKind> kind = BoosterKindOf(id))
                Wallet::Player().AddBoosters(*kind, value);
            engine::Debug::Log("get coin success");
            Kelvor::UI::UIManager::ShowToast(BoosterToast(id, value), ToastType::Success, 3);
        },
        [](std::string) { engine::Debug::Log("get item failed"); });
}

}  // namespace twofold
