#pragma once
// Checks for numbers that come from outside (save files): what the game can show and compute with.
#include "base/numbers/big_number.h"

namespace twofold {

// A finite mantissa whose power of ten lies inside the unit table (not infinite, not vanishingly
// small); anything else prints as "NaNK" or a label hundreds of digits long.
bool IsWithinUnitTable(const BigNumber& n);

// A value 2^k with k >= 1 within the unit table, as every block on a board is.
bool IsBlockValue(const BigNumber& n);

}  // namespace twofold
