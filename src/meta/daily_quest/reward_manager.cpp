/*
 * Returns before any effect unless the id is the coin statistic's; for coins it starts the toast
 * and the burst first and credits the wallet last, all in one call.
 */
#include "meta/daily_quest/reward_manager.h"

#include "data/player_statistics.h"
#include "game_core/wallet.h"
#include "ui/loading/ui_coin_fx.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

void RewardManager::AddReward(const std::string& id, int32_t reward) {
    if (id != PlayerStatisticsIds::COIN) return;
    Kelvor::UI::UIManager::ShowToast(locale::MsgN("+{count} coin!", "+{count} coins!", reward),
                                     ToastType::Success, 5);
    Kelvor::UI::UICoinFx::Emit(10);
    Wallet::Player().Earn(reward, "a daily quest");
}

}  // namespace twofold
