#pragma once
// Themes sold in the shop: an item whose grants name background themes unlocks them when bought.
#include "meta/shop/store_item.h"

namespace twofold {

// Unlocks every theme the item grants; true when it granted at least one (then the player is told).
bool UnlockBoughtThemes(const StoreItem& item);

}  // namespace twofold
