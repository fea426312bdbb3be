/*
 * Checks a decimal number held as a double mantissa times ten to a 64-bit exponent, from its
 * normal form through arithmetic and ordering to the text printed from it. The normal form has an
 * exponent that is a multiple of three, so later cases can compare results, suffixes and labels
 * field by field. An exponent of 183 or more counts as infinite, whatever the mantissa, and has
 * its own rules for adding, comparing and printing. Expected values are written out by hand or,
 * for doubled blocks, worked out in exact integers. The cases share no changing state, so they can
 * run in any order.
 */
#include "base/numbers/big_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/numbers/game_block_extension.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// Scaled by max(1, |expected|) where it is used: absolute for small mantissas, relative for large
// ones. A mantissa near 1000 may be off by about 1e-9.
constexpr double kNear = 1e-12;

// The mantissa range is checked only for nonzero numbers whose exponent is not negative. A total
// below one that keeps exponent 0, such as 0.5e0, is a valid compressed form but fails here, so do
// not pass one.
void ExpectNormal(const BigNumber& n) {
    // C++ % keeps the sign of the left side, so -4 % 3 is -1 and a bad negative exponent is caught
    // too.
    EXPECT_EQ(n.exponent % 3, 0) << n.Value << "e" << n.exponent;
    if (n.exponent >= 0 && n.Value != 0) {
        EXPECT_GE(std::fabs(n.Value), 1.0) << n.Value << "e" << n.exponent;
        EXPECT_LT(std::fabs(n.Value), 1000.0) << n.Value << "e" << n.exponent;
    }
}

TEST(BigNumberTest, CompressProducesTheNormalForm) {
    struct Case {
        BigNumber input;
        double value;
        std::int64_t exponent;
    };
    // 3e5 becomes 300e3 because the two powers above the multiple of three move into the mantissa;
    // 12345e-3 becomes 12.345e0. Zero drops its exponent. The double just below 1000 must stay in
    // group 0, which catches a group chosen from a logarithm that rounds up to 3.
    const std::vector<Case> cases{
        {{2000, 0}, 2, 3},
        {{0.5, 3}, 500, 0},
        {{0, 7}, 0, 0},
        {{-0.0, 7}, 0, 0},
        {{1000, 0}, 1, 3},
        {{999.9999999, 0}, 999.9999999, 0},
        {{std::nextafter(1000.0, 0.0), 0}, std::nextafter(1000.0, 0.0), 0},
        {{1e6, 0}, 1, 6},
        {{1024, 0}, 1.024, 3},
        {{16384, 0}, 16.384, 3},
        {{12345, -3}, 12.345, 0},
        {{0.5, 0}, 0.5, 0},  // total below zero keeps a mantissa below one
        {{0.001, 0}, 1, -3},
        {{1, -3}, 1, -3},
        {{-2000, 0}, -2, 3},
        {{3, 5}, 300, 3},
        {{1e300, 0}, 1, 300},
    };
    for (const auto& c : cases) {
        // compressed() returns a new number, so the failure messages below can still print the raw
        // input.
        const BigNumber n = c.input.compressed();
        EXPECT_NEAR(n.Value, c.value, kNear * std::max(1.0, std::fabs(c.value)))
            << c.input.Value << "e" << c.input.exponent;
        EXPECT_EQ(n.exponent, c.exponent) << c.input.Value << "e" << c.input.exponent;
    }
}

TEST(BigNumberTest, CompressIsExactAtEveryPowerOfTenAndJustBelow) {
    // 10^22 is the last power of ten a double holds exactly, so up to there the mantissa can be
    // compared with no tolerance.
    for (int k = 0; k <= 22; ++k) {  // exact doubles
        const double power = std::pow(10.0, k);
        const BigNumber at = BigNumber(power).compressed();
        // Integer division picks the group: for k = 7 the exponent is 3 * 2 = 6 and the mantissa
        // 10^1 = 10.
        EXPECT_EQ(at.exponent, 3 * (k / 3)) << k;
        EXPECT_EQ(at.Value, std::pow(10.0, k % 3)) << k;
        if (k > 0) {
            // One step below 1000 must still be in group 0, hence k - 1. The check starts at k = 1
            // because a value just under 10^0 is below one, where ExpectNormal does not apply.
            const BigNumber below = BigNumber(std::nextafter(power, 0.0)).compressed();
            EXPECT_EQ(below.exponent, 3 * ((k - 1) / 3)) << k;
            ExpectNormal(below);
        }
    }
    // A step of 7 leaves remainder 1 when divided by three, so the loop meets each of the three
    // positions inside a group, on both sides of zero.
    for (int k = -300; k <= 300; k += 7) {
        const double x = 1.2345 * std::pow(10.0, k);
        const BigNumber n = BigNumber(x).compressed();
        if (k >= 0) ExpectNormal(n);
        // Rebuilds the value and checks its ratio to x, which keeps the error relative: an
        // absolute tolerance would mean nothing at 1e-300 or 1e300.
        EXPECT_NEAR(n.Value * std::pow(10.0, static_cast<double>(n.exponent)) / x, 1.0, 1e-14) << k;
    }
}

// compressed() works on a copy while Compress() changes the number in place. Infinity and NaN have
// no digits to shift, so scaling them must leave both the mantissa and, for infinity, the exponent
// as they were.
TEST(BigNumberTest, CompressLeavesTheOriginalAndNonFiniteMantissasAlone) {
    const BigNumber raw(2000, 0);
    EXPECT_EQ(raw.compressed().exponent, 3);
    EXPECT_EQ(raw.Value, 2000);
    EXPECT_EQ(BigNumber(2000.0).exponent, 0);  // conversion does not normalise
    BigNumber inf(std::numeric_limits<double>::infinity(), 6);
    inf.Compress();
    EXPECT_TRUE(std::isinf(inf.Value));
    EXPECT_EQ(inf.exponent, 6);
    BigNumber nan(std::numeric_limits<double>::quiet_NaN(), 3);
    nan.Compress();
    EXPECT_TRUE(std::isnan(nan.Value));
}

TEST(BigNumberTest, ConversionToDouble) {
    EXPECT_EQ(static_cast<double>(BigNumber(1.5, 3)), 1500.0);
    EXPECT_EQ(static_cast<double>(BigNumber(5, -1)), 0.5);
    // 1e400 is past the largest double, about 1.8e308, so the conversion gives infinity.
    EXPECT_EQ(static_cast<double>(BigNumber(1, 400)), std::numeric_limits<double>::infinity());
    // Ten to the 400 alone is infinite as a double, and zero times infinity is NaN, so a zero
    // mantissa has to give zero whatever its exponent.
    EXPECT_EQ(static_cast<double>(BigNumber(0, 400)), 0.0);
}

TEST(BigNumberTest, Arithmetic) {
    struct Case {
        const char* name;
        BigNumber result;
        double value;
        std::int64_t exponent;
    };
    // The operations run while the table is built, and the loop only compares. Results must come
    // back compressed even when the operands were not: 1500e0 + 0.5e3 is 2000, so 2e3. In 1e30 + 1
    // the small operand is below the precision of a double and vanishes.
    const std::vector<Case> cases{
        {"512+512", BigNumber(512, 0) + BigNumber(512, 0), 1.024, 3},
        {"8192+8192", BigNumber(8.192, 3) + BigNumber(8.192, 3), 16.384, 3},
        {"999+1", BigNumber(999, 0) + BigNumber(1, 0), 1, 3},
        {"1e30+1", BigNumber(1, 30) + BigNumber(1, 0), 1, 30},
        {"unnormalised operands", BigNumber(1500, 0) + BigNumber(0.5, 3), 2, 3},
        {"1K-1", BigNumber(1, 3) - BigNumber(1, 0), 999, 0},
        {"1K-1K", BigNumber(1, 3) - BigNumber(1, 3), 0, 0},
        {"1-2", BigNumber(1, 0) - BigNumber(2, 0), -1, 0},
        {"2K*3K", BigNumber(2, 3) * BigNumber(3, 3), 6, 6},
        {"500*2", BigNumber(500, 0) * BigNumber(2, 0), 1, 3},
        {"1K+1.0", BigNumber(1, 3) + 1.0, 1.001, 3},
        {"1K-1.0", BigNumber(1, 3) - 1.0, 999, 0},
        {"512*2.0", BigNumber(512, 0) * 2.0, 1.024, 3},
        {"1K*2000.0", BigNumber(1, 3) * 2000.0, 2, 6},
        {"1K/2", BigNumber(1, 3) / 2.0, 500, 0},
        {"1/2", BigNumber(1, 0) / 2.0, 0.5, 0},
        {"3M/1500", BigNumber(3, 6) / 1500.0, 2, 3},
        {"be+be", BigNumber(1, 180) + BigNumber(1, 180), 2, 180},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.result.Value, c.value, kNear * std::max(1.0, std::fabs(c.value))) << c.name;
        EXPECT_EQ(c.result.exponent, c.exponent) << c.name;
    }
}

TEST(BigNumberTest, InfinityIsCarriedByAdditionAndMultiplication) {
    const BigNumber inf(1, 183);
    const BigNumber finite(5, 3);
    EXPECT_FALSE(BigNumber(1, 180).IsInfinity());
    EXPECT_TRUE(inf.IsInfinity());
    EXPECT_TRUE(BigNumber(0, 183).IsInfinity());  // the mantissa is not looked at
    EXPECT_TRUE((inf + finite).IsInfinity());
    EXPECT_TRUE((finite + inf).IsInfinity());
    // 999e180 + 1e180 is 1000e180, which compresses to 1e183, the first infinite exponent.
    EXPECT_TRUE((BigNumber(999, 180) + BigNumber(1, 180)).IsInfinity());  // overflow into infinity
    // Exponent 200 is not a multiple of three. Compressing would turn the number into 750e198, so
    // the exact comparison below proves that multiplication passes an infinite operand through
    // untouched, from either side.
    const BigNumber odd(7.5, 200);
    EXPECT_TRUE((odd * finite).ExactlyEquals(odd));  // returned unchanged
    EXPECT_TRUE((finite * odd).ExactlyEquals(odd));
    EXPECT_TRUE((odd * 2.0).IsInfinity());
    // Both operands are finite, but the exponents add up to 190, past the limit.
    EXPECT_TRUE((BigNumber(1, 100) * BigNumber(1, 90)).IsInfinity());
}

// The mantissa follows IEEE division: nonzero over zero is infinite, zero over zero is NaN. A
// caller that needs a finite result must rule out a zero divisor first.
TEST(BigNumberTest, DivisionByZeroIsNotGuarded) {
    EXPECT_TRUE(std::isinf((BigNumber(1, 3) / 0.0).Value));
    EXPECT_TRUE(std::isnan((BigNumber::zero / 0.0).Value));
}

TEST(BigNumberTest, ToleranceEqualityDiffersFromExactEquality) {
    const BigNumber a(1.0, 0);
    // Close enough to 1.0 for the tolerant operators yet a different double. The 1e-13 cases
    // further down lie outside the tolerance, so its width near 1.0 is held between the two.
    const BigNumber b(1.0 + 1e-15, 0);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.CompareTo(b), 0);
    EXPECT_FALSE(a.ExactlyEquals(b));

    EXPECT_TRUE(BigNumber(1000, 0) == BigNumber(1, 3));  // normalised first
    EXPECT_FALSE(BigNumber(1000, 0).ExactlyEquals(BigNumber(1, 3)));
    EXPECT_FALSE(BigNumber(1, 0) == BigNumber(1.0 + 1e-13, 0));
    EXPECT_TRUE(BigNumber::Approx(1.0, 1.0 + 1e-15));
    EXPECT_FALSE(BigNumber::Approx(1.0, 1.0 + 1e-13));

    EXPECT_TRUE(BigNumber(0.0, 0).ExactlyEquals(BigNumber(-0.0, 0)));
    // Numbers that are exactly equal must hash alike, or a hash container would keep both. Zeros
    // of either sign have different bits, and so do NaNs of either sign, so hashing raw bits would
    // break this.
    EXPECT_EQ(std::hash<BigNumber>{}(BigNumber(0.0, 0)), std::hash<BigNumber>{}(BigNumber(-0.0, 0)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(BigNumber(nan, 3).ExactlyEquals(BigNumber(-nan, 3)));
    EXPECT_EQ(std::hash<BigNumber>{}(BigNumber(nan, 3)), std::hash<BigNumber>{}(BigNumber(-nan, 3)));

    // Needs ExactEqual, because tolerant equality can join two numbers whose hashes differ. The
    // second 1.0 merges with a while b stays apart, which leaves two entries.
    std::unordered_set<BigNumber, std::hash<BigNumber>, BigNumber::ExactEqual> set{a, b, BigNumber(1.0, 0)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(BigNumberTest, OrderingOfFiniteNumbers) {
    struct Case {
        BigNumber a;
        BigNumber b;
        int compare;  // expected a.CompareTo(b)
    };
    // Numbers are ordered by what they are worth, not by their raw fields: 2e3 equals 2000e0, and
    // 999e177 is below 1e180 in spite of its larger mantissa.
    const std::vector<Case> cases{
        {{999, 0}, {1, 3}, -1}, {{1, 3}, {999, 0}, 1},   {{2, 3}, {2000, 0}, 0},    {{1, -3}, {1, 0}, -1},
        {{-1, 0}, {1, 0}, -1},  {{1.5, 6}, {1.4, 6}, 1}, {{1, 180}, {999, 177}, 1}, {{0, 0}, {0.5, 0}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.a.Value << "e" << c.a.exponent << " vs " << c.b.Value << "e" << c.b.exponent);
        // CompareTo must give exactly -1, 0 or 1 here, and the six operators have to agree with it
        // for finite numbers.
        EXPECT_EQ(c.a.CompareTo(c.b), c.compare);
        EXPECT_EQ(c.a < c.b, c.compare < 0);
        EXPECT_EQ(c.a > c.b, c.compare > 0);
        EXPECT_EQ(c.a <= c.b, c.compare <= 0);
        EXPECT_EQ(c.a >= c.b, c.compare >= 0);
        EXPECT_EQ(c.a == c.b, c.compare == 0);
    }
}

TEST(BigNumberTest, InfiniteNumbersAreUnordered) {
    const BigNumber inf(1, 183);
    const BigNumber other(7, 300);
    const BigNumber finite(5, 3);
    // Against a finite number every ordering operator is false in the directions tried here, so a
    // failed < does not imply >=. Code that branches on these must ask IsInfinity() first.
    EXPECT_FALSE(inf > finite);
    EXPECT_FALSE(finite < inf);
    EXPECT_FALSE(inf < finite);
    EXPECT_FALSE(inf >= finite);
    EXPECT_FALSE(inf <= finite);
    EXPECT_FALSE(inf == finite);
    EXPECT_TRUE(inf != finite);
    // The answer is 1 from both sides, so the sign of CompareTo gives no order once one of the two
    // is infinite.
    EXPECT_EQ(inf.CompareTo(finite), 1);
    EXPECT_EQ(finite.CompareTo(inf), 1);

    EXPECT_TRUE(inf == other);  // any two infinite numbers are equal
    EXPECT_TRUE(inf >= other);
    EXPECT_TRUE(inf <= other);
    EXPECT_FALSE(inf < other);
    EXPECT_FALSE(other > inf);
    EXPECT_EQ(inf.CompareTo(other), 0);
}

// A saved number may carry any exponent. At the ends of the range every operation still gives an
// ordered, finite-or-infinite answer instead of wrapping (the sanitizer build checks for overflow).
TEST(BigNumberTest, ExtremeExponentsSaturateInsteadOfWrapping) {
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    const std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
    // The int64 limits make plain exponent arithmetic overflow: huge * huge would add two maxima,
    // and thousand + tiny would take the distance 3 - min.
    const BigNumber huge(5, top), tiny(5, bottom), thousand(1, 3);
    EXPECT_TRUE(huge.compressed().IsInfinity());
    EXPECT_TRUE((huge * huge).IsInfinity());
    EXPECT_TRUE(tiny < thousand);
    EXPECT_TRUE(thousand > tiny);
    // The tiny operand is too small to touch the mantissa, so the sum and the difference are both
    // still a thousand.
    EXPECT_EQ(thousand + tiny, thousand);
    EXPECT_EQ(thousand - tiny, thousand);
    EXPECT_EQ(static_cast<double>(tiny * tiny), 0.0);
    EXPECT_EQ(static_cast<double>(tiny / 1000.0), 0.0);
    // The lowest int64 is not a multiple of three, and the next multiple below it no longer fits,
    // so compressing tiny cannot simply round the exponent down.
    for (const BigNumber& n : {tiny, BigNumber(7, bottom + 1), BigNumber(2, top - 1)}) {
        EXPECT_FALSE(n.ToString("0,0", -4).empty());
        EXPECT_FALSE(n.ToString("F1").empty());
        ExpectNormal(n.compressed());
    }
}

TEST(BigNumberTest, SuffixLookup) {
    // One name for each group of three from exponent 0 to 183: 183 / 3 = 61 is the last index,
    // which gives 62 entries.
    ASSERT_EQ(BigNumber::abbreviations.size(), 62u);
    // Names must differ, or two sizes would read the same. Case counts: M is 10^6 and m is 10^48.
    const std::set<std::string_view> distinct(BigNumber::abbreviations.begin(),
                                              BigNumber::abbreviations.end());
    EXPECT_EQ(distinct.size(), 62u);
    struct Case {
        std::int64_t exponent;
        const char* suffix;
    };
    // The index is the exponent divided by three, rounded down: 14 gives 4, the same "a" as 12.
    // Negative exponents have no suffix, and anything past 183 stays on the last entry.
    const std::vector<Case> cases{
        {-5, ""},    {0, ""},     {2, ""},     {3, "K"},    {6, "M"},
        {9, "B"},    {12, "a"},   {14, "a"},   {42, "k"},   {45, "L"},
        {48, "m"},   {87, "z"},   {90, "aa"},  {165, "az"}, {168, "ba"},
        {180, "be"}, {182, "be"}, {183, "if"}, {999, "if"}, {std::numeric_limits<std::int64_t>::max(), "if"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigNumber::GetExponentName(c.exponent), c.suffix) << c.exponent;
    EXPECT_EQ(BigNumber(4, 9).GetExponentName(), "B");
    EXPECT_EQ(BigNumber(4, -9).GetExponentName(), "");
    EXPECT_EQ(BigNumber::eSymple, "e");
}

TEST(BigNumberTest, TextForms) {
    struct Case {
        BigNumber number;
        const char* format;
        std::int64_t backpower;
        const char* expected;
    };
    // A backpower of -1 moves one group of three into the mantissa, so 1.5e6 prints as 1500K. With
    // -4 two groups move here: 1.2e9 becomes 1,200,000K. A positive 2 changes nothing. Printing
    // does not compress first: 1500e4 becomes 15000K, not 15M.
    const std::vector<Case> cases{
        {{1.5, 6}, "F1", 0, "1.5M"},
        {{1, 180}, "F0", 0, "1be"},
        {{2.5, 12}, "F0", 0, "3a"},
        {{1500, 4}, "F0", 0, "15000K"},  // unnormalised: the remainder moves into the mantissa
        {{1.234567, 6}, "0,0", -4, "1,234,567"},
        {{1.2, 9}, "0,0", -4, "1,200,000K"},
        {{1.5, 6}, "F1", 2, "1.5M"},
        {{4.096, 3}, "F0", -1, "4096"},
        {{16.384, 3}, "F0", -1, "16384"},
        {{1.5, 6}, "F0", -1, "1500K"},
        {{1, -3}, "F3", -1, "0.001"},  // scaled down, not up
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.number.ToString(c.format, c.backpower), c.expected)
            << c.number.Value << "e" << c.number.exponent << " " << c.format << " " << c.backpower;
    }
    EXPECT_EQ(BigNumber(4.096, 3).ToString(), "4.096K");
    EXPECT_EQ(BigNumber(1.5, 6).ToString("F1"), "1.5M");
    EXPECT_EQ(BigNumber::zero.ToString(), "0");

    // An infinite number prints as the sign alone, with neither suffix nor format applied.
    const BigNumber inf(1, 183);
    EXPECT_EQ(inf.ToString(), "∞");
    EXPECT_EQ(inf.ToString("F0"), "∞");
    EXPECT_EQ(inf.ToString("0,0", -4), "∞");
    EXPECT_EQ(inf.ToString("F0", 2), "∞");
    EXPECT_EQ(GameBlockExtension::To2048String(inf), "∞");
}

TEST(BigNumberTest, BlockLabelTable) {
    struct Case {
        double value;
        const char* label;
    };
    // Four-digit blocks are spelled out, and larger ones are rounded to a whole count of their
    // unit: 65536 is 65.536K and reads 66K. 2^40 is about 1.0995e12, so 1a.
    const std::vector<Case> cases{
        {2, "2"},       {512, "512"},     {1024, "1024"},  {8192, "8192"},    {16384, "16K"},
        {65536, "66K"}, {524288, "524K"}, {1048576, "1M"}, {16777216, "17M"}, {std::ldexp(1.0, 40), "1a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameBlockExtension::To2048String(BigNumber(c.value).compressed()), c.label) << c.value;
    EXPECT_EQ(GameBlockExtension::To2048String(BigNumber(4.096, 3)), "4096");
}

// Every block the game makes is built by merging (doubling) from 2; its label must match the
// exact integer rounded to the unit group.
TEST(BigNumberTest, BlockLabelsOfDoubledValuesMatchExactIntegers) {
    // Doubled along two paths, by adding the number to itself and by multiplying with 2.0, so that
    // rounding errors building up in either one would show.
    BigNumber merged = BigNumber::two;
    BigNumber multiplied = BigNumber::two;
    for (int n = 1; n <= 60; ++n) {
        const std::uint64_t exact = std::uint64_t{1} << n;
        std::string expected;
        if (exact < 10000) {
            expected = std::to_string(exact);
        } else {
            int group = 0;
            std::uint64_t unit = 1;
            // Finds the largest unit that leaves one to three digits in front. For 65536 it stops
            // at unit 1000, group 1.
            while (exact / unit >= 1000) {
                unit *= 1000;
                ++group;
            }
            // Rounds half up in integers: 65536 leaves 536, and twice that reaches 1000, so 65
            // becomes 66. Twice the remainder stays below 2e18 even at 2^60, which fits in 64
            // bits.
            const std::uint64_t rounded = exact / unit + (2 * (exact % unit) >= unit ? 1 : 0);
            expected = std::to_string(rounded) +
                       std::string(BigNumber::abbreviations[static_cast<std::size_t>(group)]);
        }
        EXPECT_EQ(GameBlockExtension::To2048String(merged), expected) << "2^" << n;
        EXPECT_EQ(GameBlockExtension::To2048String(multiplied), expected) << "2^" << n;
        ExpectNormal(merged);
        // Doubled after the checks, so that pass n sees 2^n.
        merged = merged + merged;
        multiplied = multiplied * 2.0;
    }
}

TEST(BigNumberTest, HalvingGoesBelowOneWithoutBreakingTheLabel) {
    const BigNumber half = BigNumber::one / 2.0;
    EXPECT_EQ(half.Value, 0.5);
    EXPECT_EQ(half.exponent, 0);
    EXPECT_EQ(GameBlockExtension::To2048String(half), "1");  // 0.5 rounds away from zero
    EXPECT_EQ(GameBlockExtension::To2048String(BigNumber(1.024, 3) / 2.0), "512");
}

TEST(GameBlockExtensionTest, FloatLabel) {
    struct Case {
        float value;
        const char* label;
    };
    // The switch to K comes strictly above 10000: 10000.0 is spelled out and 10000.5 is 10K, while
    // 9999.5 stays on the plain path and rounds to 10000. 3e12 / 1000 is past the largest 32-bit
    // integer, so the count stops at 2147483647.
    const std::vector<Case> cases{
        {12345.6f, "12K"},
        {10000.0f, "10000"},
        {10000.5f, "10K"},
        {9999.5f, "10000"},
        {500.4f, "500"},
        {0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {3e12f, "2147483647K"},  // saturates instead of wrapping
        {std::numeric_limits<float>::infinity(), "2147483647K"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameBlockExtension::To2048String(c.value), c.label) << c.value;
}

TEST(GameBlockExtensionTest, CurrencyText) {
    EXPECT_EQ(GameBlockExtension::ToStringDot(1234.5f), "¤1,234.50");
    // 0.125 is exact in binary, so this is a true tie and shows that halves round away from zero.
    EXPECT_EQ(GameBlockExtension::ToStringDot(0.125f), "¤0.13");
    EXPECT_EQ(GameBlockExtension::ToStringDot(0.1f), "¤0.10");
    EXPECT_EQ(GameBlockExtension::ToStringDot(-1.0f), "(¤1.00)");
}

}  // namespace
