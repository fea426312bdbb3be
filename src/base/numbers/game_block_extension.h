#pragma once

#include <string>

#include "base/numbers/big_number.h"

namespace twofold {

// Text forms of block values as shown on blocks, the target block, the game-over screen, quest
// goals and rolling texts.
struct GameBlockExtension {
    GameBlockExtension() = delete;

    // Full digits below 10 000 ("8192"), above that a rounded whole mantissa and a suffix ("16K").
    static std::string To2048String(BigNumber number);
    // "F0" up to 10 000 (and for NaN), otherwise whole thousands and "K" (12345.6 -> "12K").
    static std::string To2048String(float value);
    // The currency text "{0:C}": 1234.5 -> "¤1,234.50".
    static std::string ToStringDot(float value);
};

}  // namespace twofold
