#include "base/numbers/number_checks.h"

#include <cmath>

namespace twofold {
namespace {

// The total power of ten, computed in double so that no exponent can overflow.
double DecimalPower(const BigNumber& n) {
    return static_cast<double>(n.exponent) + std::floor(std::log10(std::fabs(n.Value)));
}

}  // namespace

bool IsWithinUnitTable(const BigNumber& n) {
    if (!std::isfinite(n.Value)) return false;
    if (n.Value == 0.0) return true;
    const double power = DecimalPower(n);
    const auto limit = static_cast<double>(BigNumber::kInfinityExponent);
    return power < limit && power > -limit;
}

bool IsBlockValue(const BigNumber& n) {
    if (!IsWithinUnitTable(n) || !(n.Value > 0.0)) return false;
    // log2 of the value; doubling in decimal keeps it within a hair of a whole number.
    const double log2 = std::log2(n.Value) + static_cast<double>(n.exponent) * std::log2(10.0);
    const double whole = std::round(log2);
    return whole >= 1.0 && std::fabs(log2 - whole) < 1e-6;
}

}  // namespace twofold
