#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace twofold {

// A decimal floating number: Value x 10^exponent. Block values, scores and goals outgrow a double,
// so the power of ten is kept apart. Normal form (Compress): zero is (0, 0); otherwise the exponent
// is a multiple of 3 and 1 <= |Value| < 1000 when the total power is not negative. Values are not
// kept normalised automatically; each operation normalises what it needs.
struct BigNumber {
    double Value;
    std::int64_t exponent;

    static const BigNumber zero;
    static const BigNumber one;
    static const BigNumber two;
    static constexpr std::size_t kAbbreviationCount = 62;
    // Unit suffix per group of three exponents; the last one marks the end of the scale.
    static const std::array<std::string_view, kAbbreviationCount> abbreviations;
    static constexpr std::string_view eSymple = "e";
    // The first exponent at which a number counts as infinite: ((count - 1) * 3).
    static constexpr std::int64_t kInfinityExponent = static_cast<std::int64_t>(kAbbreviationCount - 1) * 3;

    constexpr BigNumber() : Value(0.0), exponent(0) {}
    // Stores both as given, without normalising.
    constexpr BigNumber(double value, std::int64_t power) : Value(value), exponent(power) {}
    // (value, 0), not normalised.
    constexpr explicit BigNumber(double value) : Value(value), exponent(0) {}

    // Value x 10^exponent; overflows to the double's infinity for large exponents.
    explicit operator double() const;

    // Infinity is a property of the exponent alone.
    constexpr bool IsInfinity() const { return exponent >= kInfinityExponent; }

    BigNumber compressed() const;
    void Compress();

    std::string_view GetExponentName() const;
    static std::string_view GetExponentName(std::int64_t exponent);

    // Tolerant: same exponent after normalising and mantissas within 1e-14, or both infinite.
    static bool Equals(BigNumber a, BigNumber b);
    bool Equals(const BigNumber& other) const { return Equals(*this, other); }
    // Field-by-field equality without tolerance (0.0 equals -0.0, NaN equals NaN), matching the hash.
    bool ExactlyEquals(const BigNumber& other) const;
    std::size_t HashCode() const noexcept;
    // Key equality for hashed containers: the tolerant == does not agree with the hash.
    struct ExactEqual {
        bool operator()(const BigNumber& a, const BigNumber& b) const { return a.ExactlyEquals(b); }
    };

    static bool Approx(double a, double b);
    // Rescales the operand with the smaller exponent to the larger one.
    static void ToCommonExponent(BigNumber& a, BigNumber& b);
    // 0 when equal (tolerant), -1 when less, else 1 (also for infinite operands).
    int CompareTo(const BigNumber& other) const;

    // Infinite numbers print "∞"; otherwise the mantissa of the exponent's group in `format`
    // followed by the group's suffix.
    std::string ToString() const { return ToString({}); }
    std::string ToString(std::string_view format) const;
    // A negative backpower shows -backpower more digits before a suffix is used.
    std::string ToString(std::string_view format, std::int64_t backpower) const;
};

static_assert(std::is_trivially_copyable_v<BigNumber>);
static_assert(sizeof(BigNumber) == 2 * sizeof(std::int64_t));

inline constexpr BigNumber BigNumber::zero{0.0, 0};
inline constexpr BigNumber BigNumber::one{1.0, 0};
inline constexpr BigNumber BigNumber::two{2.0, 0};
inline constexpr std::array<std::string_view, BigNumber::kAbbreviationCount> BigNumber::abbreviations{
    "",   "K",  "M",  "B",  "a",  "b",  "c",  "d",  "e",  "f",  "g",  "h",  "i",  "j",  "k",  "L",
    "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "v",  "w",  "x",  "y",  "z",  "aa", "ab",
    "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar",
    "as", "at", "au", "av", "aw", "ax", "ay", "az", "ba", "bb", "bc", "bd", "be", "if"};

BigNumber operator+(BigNumber a, BigNumber b);
BigNumber operator+(BigNumber a, double b);
BigNumber operator-(BigNumber a, BigNumber b);
BigNumber operator-(BigNumber a, double b);
BigNumber operator*(BigNumber a, BigNumber b);
BigNumber operator*(BigNumber a, double b);
BigNumber operator/(BigNumber a, double b);

bool operator==(const BigNumber& a, const BigNumber& b);
bool operator!=(const BigNumber& a, const BigNumber& b);
// Ordering is false whenever an operand is infinite; <= and >= also hold for two infinite numbers.
bool operator<(const BigNumber& a, const BigNumber& b);
bool operator>(const BigNumber& a, const BigNumber& b);
bool operator<=(const BigNumber& a, const BigNumber& b);
bool operator>=(const BigNumber& a, const BigNumber& b);

// Hashes the exact fields, consistent with ExactlyEquals (not with the tolerant ==); hashed
// containers take BigNumber::ExactEqual as their key equality.
}  // namespace twofold

template <>
struct std::hash<twofold::BigNumber> {
    std::size_t operator()(const twofold::BigNumber& number) const noexcept { return number.HashCode(); }
};
