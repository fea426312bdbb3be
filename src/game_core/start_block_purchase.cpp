#include "game_core/start_block_purchase.h"

#include "data/player_statistics.h"

namespace twofold {

WalletResult ConfirmStartBlock(PlayerStatistics* profile, const BigNumber& value, int32_t price) {
    Wallet wallet(profile);
    if (price > 0 && !wallet.CanAfford(price))
        return {profile ? WalletStatus::NotEnoughCoins : WalletStatus::NoProfile};
    // Without a profile a free choice still starts the game, from the default block.
    if (!profile) return {};
    // The block first, so that the payment's save holds both: a kill between two saves would
    // leave the coins paid and the game starting from nothing.
    profile->Set<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, value);
    profile->SetChange(PlayerStatisticsIds::BLOCKHIGHT, true);
    // The game's highest block never reads above the best one ever made.
    profile->RaiseBestBlock(value);
    return wallet.BuyStartBlock(price);
}

}  // namespace twofold
