#pragma once
// The block a new game starts from, confirmed on the start-block picker: it becomes the player's
// highest block (the first block dealt) and its price is paid then, once.
#include <cstdint>

#include "base/numbers/big_number.h"
#include "game_core/wallet.h"

namespace twofold {

class PlayerStatistics;

// Refused (and nothing changed) when the player cannot pay `price`; 0 or less is free (and taken
// without a profile too). A paid choice is saved at once, with the coins it took.
[[nodiscard]] WalletResult ConfirmStartBlock(PlayerStatistics* profile, const BigNumber& value,
                                             int32_t price);

}  // namespace twofold
