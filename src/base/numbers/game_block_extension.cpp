/*
 * Shortens block values to text, from a BigNumber through its own ToString or from a float
 * directly.
 */
#include "base/numbers/game_block_extension.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/text/number_format.h"

namespace twofold {

std::string GameBlockExtension::To2048String(BigNumber number) {
    // Backpower -1 holds the suffix back: (8.192, 3) falls in group 0 and prints "8192", while
    // (16.384, 3) prints "16K".
    if (number.exponent <= 3 && number.Value < 10) return number.ToString("F0", -1);
    return number.ToString("F0");
}

std::string GameBlockExtension::To2048String(float value) {
    if (!(value > 10000.0f)) return engine::FormatFloat(value, "F0");
    // Saturates instead of wrapping for thousands beyond the 32-bit range (and infinity).
    const float thousands = std::floor(value / 1000.0f);
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // As a float, kMax rounds up to 2^31, so >= catches every value the cast could not hold.
    const std::int32_t whole =
        thousands >= static_cast<float>(kMax) ? kMax : static_cast<std::int32_t>(thousands);
    return std::to_string(whole) + "K";
}

std::string GameBlockExtension::ToStringDot(float value) {
    return engine::FormatCurrency(value);
}

}  // namespace twofold
