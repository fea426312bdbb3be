/*
 * Pins the exact text that numbers turn into under standard and custom format strings. Rows of
 * value, format and expected text mostly go through one shared helper. They set two ways of
 * rounding against each other: F, N and C work on the exact binary value, while custom patterns
 * first reduce it to fifteen digits, so one double can print differently under each. Floats and
 * integers have entry points of their own with other digit limits.
 */
#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Case {
    double value;
    const char* format;
    const char* expected;
};

// A failed row does not stop the loop, so one run reports each mismatch with its value and format.
void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(engine::FormatNumber(c.value, c.format), c.expected)
            << "value " << c.value << " format \"" << c.format << "\"";
    }
}

// Plain digits are kept up to fifteen integer places, or up to the count of significant digits if
// that is larger. So 1e14 prints in full and 1e15 does not, yet 12345678901234567 stays plain
// because its shortest form needs seventeen digits. On the small side the switch falls between
// 0.0001 and 0.00001. Negative zero keeps its sign.
TEST(NumberFormatTest, GeneralIsShortestRoundTripWithScientificOutsideFifteenDigits) {
    ExpectAll({
        {4.096, "", "4.096"},
        {0.1, "", "0.1"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {1024, "", "1024"},
        {-2.5, "", "-2.5"},
        {0.0, "", "0"},
        {-0.0, "", "-0"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {1e21, "", "1E+21"},
        {12345678901234567.0, "", "12345678901234568"},
        {123456789012345680000.0, "", "1.2345678901234568E+20"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-0.000012, "", "-1.2E-05"},
        {1.5e-300, "", "1.5E-300"},
        {std::numeric_limits<double>::max(), "", "1.7976931348623157E+308"},
        {4.096, "G", "4.096"},
        {4.096, "R", "4.096"},
    });
}

// Only a value that is exactly halfway in binary is a tie. 0.125 is one and goes up to 0.13, but
// the double for 0.15 lies slightly below it and gives 0.1, while the one for 0.05 lies slightly
// above and also gives 0.1. The sign survives rounding to zero, and a missing digit count means
// two decimals.
TEST(NumberFormatTest, FixedRoundsTheExactValueHalfAwayFromZero) {
    ExpectAll({
        {0.5, "F0", "1"},
        {1.5, "F0", "2"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {999.5, "F0", "1000"},
        {16.384, "F0", "16"},
        {65.536, "F0", "66"},
        {0.125, "F2", "0.13"},  // exact tie
        {0.375, "F2", "0.38"},
        {0.25, "F1", "0.3"},
        {1.005, "F2", "1.00"},  // the double is just below 1.005
        {9.995, "F2", "9.99"},
        {0.15, "F1", "0.1"},
        {0.05, "F1", "0.1"},
        {1.5, "F1", "1.5"},
        {2, "F3", "2.000"},
        {3, "F", "3.00"},
        {3.14159, "f3", "3.142"},
        {-0.4, "F0", "-0"},
        {1e21, "F0", "1000000000000000000000"},
        {1234567.891, "N2", "1,234,567.89"},
        {999.5, "N0", "1,000"},
        {-1234.5, "N1", "-1,234.5"},
    });
}

// Negative amounts are wrapped in parentheses with no minus sign. Rounding follows the same
// exact-value rule as F, so 0.125 becomes 0.13.
TEST(NumberFormatTest, CurrencyUsesTheInvariantSignAndNegativePattern) {
    ExpectAll({
        {1234.5, "C", "¤1,234.50"},
        {0, "C", "¤0.00"},
        {0.125, "C", "¤0.13"},
        {1e6, "C", "¤1,000,000.00"},
        {-1, "C", "(¤1.00)"},
        {2.5, "C0", "¤3"},
    });
    EXPECT_EQ(engine::FormatCurrency(1234.5), "¤1,234.50");
}

// Each 0 is a digit that must appear, so "0,0" asks for at least two and turns 5 into "05"; a #
// shows a digit only when there is one, so zero under "##" is empty. At fifteen digits
// 1234566.9999999998 is already 1234567 before the pattern applies.
TEST(NumberFormatTest, CustomFormatsRoundFifteenDigitsHalfUp) {
    ExpectAll({
        {1234567, "0,0", "1,234,567"},
        {1234566.9999999998, "0,0", "1,234,567"},
        {1200000, "0,0", "1,200,000"},
        {999.5, "0,0", "1,000"},
        {0, "0,0", "00"},
        {5, "0,0", "05"},
        {-5, "0,0", "-05"},
        {-0.4, "0,0", "00"},  // rounds to zero: no sign
        {1.25, "0.0", "1.3"},
        {2, "0.0", "2.0"},
        {0.05, "0.0", "0.1"},
        {0.15, "0.0", "0.2"},     // 15 digits make it 0.150000000000000; "F1" gives 0.1
        {1.005, "0.00", "1.01"},  // "F2" gives 1.00
        {7, "00", "07"},
        {7.5, "00", "08"},
        {123, "00", "123"},
        {1234.5, "#,##0.00", "1,234.50"},
        {0.5, "0.##", "0.5"},
        {3, "0.##", "3"},
        {0, "##", ""},
    });
}

// The symbol is chosen before the pattern has a say: negative infinity under "C" gets a minus
// sign, not parentheses.
TEST(NumberFormatTest, NonFiniteValuesPrintTheirSymbolInEveryFormat) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const char* format : {"", "F0", "0,0", "C", "N2"}) {
        EXPECT_EQ(engine::FormatNumber(nan, format), "NaN") << format;
        EXPECT_EQ(engine::FormatNumber(inf, format), "Infinity") << format;
        EXPECT_EQ(engine::FormatNumber(-inf, format), "-Infinity") << format;
    }
}

TEST(NumberFormatTest, UnknownFormatsFallBackToGeneral) {
    for (const char* format : {"E3", "X", "G5", "0;0", "0,", "abc", "0.0.0", "F100"}) {
        EXPECT_FALSE(engine::IsSupportedNumberFormat(format)) << format;
        EXPECT_EQ(engine::FormatNumber(4.096, format), "4.096") << format;
    }
    for (const char* format : {"", "G", "R", "F0", "F99", "N2", "C", "0,0", "0.0", "00", "#,##0.00"})
        EXPECT_TRUE(engine::IsSupportedNumberFormat(format)) << format;
    // D is accepted only when the second argument is true; the integer cases below use it as D5.
    EXPECT_FALSE(engine::IsSupportedNumberFormat("D2"));
    EXPECT_TRUE(engine::IsSupportedNumberFormat("D2", true));
}

// The general form changes to scientific after seven integer digits here, so 1234567 stays plain
// and 1e7, with eight, does not.
TEST(NumberFormatTest, FloatsUseSinglePrecisionDigits) {
    EXPECT_EQ(engine::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(engine::FormatFloat(1234567.0f), "1234567");
    EXPECT_EQ(engine::FormatFloat(1e7f), "1E+07");
    EXPECT_EQ(engine::FormatFloat(12345.6f, "F0"), "12346");
    EXPECT_EQ(engine::FormatFloat(0.1f, "F10"), "0.1000000015");         // exact value of the float
    EXPECT_EQ(engine::FormatFloat(0.1f, "0.000000000"), "0.100000000");  // 7 digits first
}

// The smallest 64-bit value has no positive counterpart in its type, so getting its digits by
// plain negation would overflow. D5 pads the digits alone, which makes -42 six characters long
// with its sign. E2 is not supported and falls back to the general form.
TEST(NumberFormatTest, IntegersFormatExactly) {
    struct IntCase {
        std::int64_t value;
        const char* format;
        const char* expected;
    };
    const std::vector<IntCase> cases{
        {5, "00", "05"},
        {-5, "00", "-05"},
        {0, "0,0", "00"},
        {1234567, "0,0", "1,234,567"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {42, "F2", "42.00"},
        {1234, "N0", "1,234"},
        {1234, "C", "¤1,234.00"},
        {-7, "C0", "(¤7)"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::min(), "0,0", "-9,223,372,036,854,775,808"},
        {17, "E2", "17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::FormatInteger(c.value, c.format), c.expected) << c.value << " " << c.format;
}

// Two digits are a minimum, not a limit, and minutes do not roll over into hours: 125 stays 125.
TEST(NumberFormatTest, MinutesSecondsPadsBothToTwoDigits) {
    EXPECT_EQ(engine::FormatMinutesSeconds(5, 7), "05:07");
    EXPECT_EQ(engine::FormatMinutesSeconds(0, 0), "00:00");
    EXPECT_EQ(engine::FormatMinutesSeconds(125, 59), "125:59");
}

}  // namespace
