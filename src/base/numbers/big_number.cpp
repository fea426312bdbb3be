#include "base/numbers/big_number.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/text/number_format.h"

namespace twofold {

namespace {

constexpr double kTolerance = 1e-14;
constexpr std::int64_t kMaxDoubleDecimalExponent = 308;

// Powers of ten up to 1e22 are exact doubles.
constexpr std::array<double, 23> kExactPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Exponent sums and differences saturate: a number read from a file may carry any exponent, and
// a wrapped one would turn a huge number into a tiny one (and is undefined behaviour).
std::int64_t SatAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}
std::int64_t SatSub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

// 10^k for k >= 0; infinity beyond the double range.
double Pow10(std::int64_t k) {
    if (k <= 0) return 1.0;
    if (k < static_cast<std::int64_t>(kExactPowers.size())) return kExactPowers[static_cast<std::size_t>(k)];
    if (k > kMaxDoubleDecimalExponent) return std::numeric_limits<double>::infinity();
    return std::pow(10.0, static_cast<double>(k));
}

// value x 10^k with one rounding where the power is exact; split in two steps beyond the double
// range of powers so subnormal mantissas still scale.
double ScaleByPow10(double value, std::int64_t k) {
    // Far beyond the double range either way (and clear of negating the smallest exponent).
    if (k > 3 * kMaxDoubleDecimalExponent)
        return value == 0.0 ? value : std::copysign(std::numeric_limits<double>::infinity(), value);
    if (k < -3 * kMaxDoubleDecimalExponent) return std::copysign(0.0, value);
    if (k >= 0) {
        if (k <= kMaxDoubleDecimalExponent) return value * Pow10(k);
        return value * Pow10(300) * Pow10(k - 300);
    }
    if (-k <= kMaxDoubleDecimalExponent) return value / Pow10(-k);
    return value / Pow10(300) / Pow10(-k - 300);
}

}  // namespace

BigNumber::operator double() const {
    if (Value == 0.0 || !std::isfinite(Value)) return Value;
    // Beyond these no finite mantissa gives a finite non-zero double; keeps 10^k from overflowing
    // to inf x 0.
    if (exponent > 2 * kMaxDoubleDecimalExponent)
        return std::copysign(std::numeric_limits<double>::infinity(), Value);
    if (exponent < -3 * kMaxDoubleDecimalExponent) return std::copysign(0.0, Value);
    return ScaleByPow10(Value, exponent);
}

BigNumber BigNumber::compressed() const {
    BigNumber copy = *this;
    copy.Compress();
    return copy;
}

void BigNumber::Compress() {
    if (Value == 0.0) {
        *this = zero;
        return;
    }
    // A NaN or infinite mantissa has no decimal exponent; leave it for the caller to see.
    if (!std::isfinite(Value)) return;
    // Already normal (the common case in comparisons): the steps below would give it back unchanged.
    const double absolute = std::fabs(Value);
    if (exponent >= 0 && exponent % 3 == 0 && absolute >= 1.0 && absolute < 1000.0) return;

    const auto digits = static_cast<std::int64_t>(std::floor(std::log10(absolute)));
    const std::int64_t total = SatAdd(exponent, digits);
    std::int64_t grouped = 3 * (total / 3);
    double mantissa = ScaleByPow10(Value, SatSub(exponent, grouped));

    // log10 and the scaling may each be off by one unit at a power of ten (log10(1000) can come out
    // just below 3, 999.99...9 can round up to 1000); the mantissa band of the group is checked
    // directly. Group 0 holds totals -2..2, positive groups [1, 1000), negative groups [0.01, 10).
    const double magnitude = std::fabs(mantissa);
    const double upper = grouped < 0 ? 10.0 : 1000.0;
    const double lower = grouped > 0 ? 1.0 : 0.01;
    if (magnitude >= upper) {
        mantissa /= 1000.0;
        grouped = SatAdd(grouped, 3);
    } else if (magnitude < lower) {
        mantissa *= 1000.0;
        grouped = SatSub(grouped, 3);
    }
    Value = mantissa;
    exponent = grouped;
}

std::string_view BigNumber::GetExponentName() const {
    return GetExponentName(exponent);
}

std::string_view BigNumber::GetExponentName(std::int64_t exponent) {
    const std::int64_t index = std::max<std::int64_t>(exponent, 0) / 3;
    return abbreviations[static_cast<std::size_t>(
        std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(kAbbreviationCount) - 1))];
}

bool BigNumber::Equals(BigNumber a, BigNumber b) {
    a.Compress();
    b.Compress();
    if (a.exponent == b.exponent && std::fabs(a.Value - b.Value) <= kTolerance) return true;
    return a.IsInfinity() && b.IsInfinity();
}

bool BigNumber::ExactlyEquals(const BigNumber& other) const {
    const bool sameValue = Value == other.Value || (std::isnan(Value) && std::isnan(other.Value));
    return sameValue && exponent == other.exponent;
}

std::size_t BigNumber::HashCode() const noexcept {
    double canonical = Value;
    if (canonical == 0.0) canonical = 0.0;  // -0.0 equals 0.0
    if (std::isnan(canonical)) canonical = std::numeric_limits<double>::quiet_NaN();
    const auto valueBits = std::bit_cast<std::uint64_t>(canonical);
    const auto exponentBits = static_cast<std::uint64_t>(exponent);
    std::uint64_t h = valueBits * 0x9E3779B97F4A7C15ULL;
    h ^= exponentBits + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
}

bool BigNumber::Approx(double a, double b) {
    return std::fabs(a - b) <= kTolerance;
}

void BigNumber::ToCommonExponent(BigNumber& a, BigNumber& b) {
    if (a.exponent > b.exponent) {
        b.Value /= Pow10(SatSub(a.exponent, b.exponent));
        b.exponent = a.exponent;
    } else if (b.exponent > a.exponent) {
        a.Value /= Pow10(SatSub(b.exponent, a.exponent));
        a.exponent = b.exponent;
    }
}

int BigNumber::CompareTo(const BigNumber& other) const {
    if (*this == other) return 0;
    if (*this < other) return -1;
    return 1;
}

std::string BigNumber::ToString(std::string_view format) const {
    if (IsInfinity()) return "∞";
    const std::int64_t remainder = exponent % 3;
    const double shown = ScaleByPow10(Value, remainder);
    std::string text = engine::FormatNumber(shown, format);
    text += GetExponentName(exponent - remainder);
    return text;
}

std::string BigNumber::ToString(std::string_view format, std::int64_t backpower) const {
    if (IsInfinity()) return "∞";
    if (backpower >= 0) return ToString(format);
    const std::int64_t shifted = std::max<std::int64_t>(SatAdd(exponent, backpower), 0);
    const std::int64_t group = 3 * (shifted / 3);
    // Signed shift: a number below the group (negative exponent) is scaled down, not up.
    const double shown = ScaleByPow10(Value, SatSub(exponent, group));
    std::string text = engine::FormatNumber(shown, format);
    text += GetExponentName(group);
    return text;
}

BigNumber operator+(BigNumber a, BigNumber b) {
    BigNumber::ToCommonExponent(a, b);
    BigNumber sum(a.Value + b.Value, a.exponent);
    sum.Compress();
    if (a.IsInfinity()) return a;
    if (b.IsInfinity()) return b;
    return sum;
}

BigNumber operator-(BigNumber a, BigNumber b) {
    BigNumber::ToCommonExponent(a, b);
    BigNumber difference(a.Value - b.Value, a.exponent);
    difference.Compress();
    return difference;
}

BigNumber operator*(BigNumber a, BigNumber b) {
    if (a.IsInfinity()) return a;
    if (b.IsInfinity()) return b;
    BigNumber product(a.Value * b.Value, SatAdd(a.exponent, b.exponent));
    product.Compress();
    return product;
}

BigNumber operator+(BigNumber a, double b) {
    return (a + BigNumber(b).compressed()).compressed();
}
BigNumber operator-(BigNumber a, double b) {
    return (a - BigNumber(b).compressed()).compressed();
}
BigNumber operator*(BigNumber a, double b) {
    return (a * BigNumber(b).compressed()).compressed();
}

BigNumber operator/(BigNumber a, double b) {
    const BigNumber divisor = BigNumber(b).compressed();
    BigNumber quotient(a.Value / divisor.Value, SatSub(a.exponent, divisor.exponent));
    quotient.Compress();
    return quotient;
}

bool operator==(const BigNumber& a, const BigNumber& b) {
    return BigNumber::Equals(a, b);
}
bool operator!=(const BigNumber& a, const BigNumber& b) {
    return !BigNumber::Equals(a, b);
}

bool operator>(const BigNumber& a, const BigNumber& b) {
    BigNumber left = a.compressed();
    BigNumber right = b.compressed();
    BigNumber::ToCommonExponent(left, right);
    return left.Value > right.Value && !left.IsInfinity() && !right.IsInfinity();
}

bool operator<(const BigNumber& a, const BigNumber& b) {
    return b > a;
}

bool operator>=(const BigNumber& a, const BigNumber& b) {
    return a == b || a > b || (a.IsInfinity() && b.IsInfinity());
}

bool operator<=(const BigNumber& a, const BigNumber& b) {
    return a == b || a < b || (a.IsInfinity() && b.IsInfinity());
}

}  // namespace twofold
