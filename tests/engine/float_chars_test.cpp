// The printf-based conversions of the web build must write and read exactly what the standard
// library's own <charconv> does; the native library is the reference.
#include "engine/text/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::float_chars::FromChars;
using engine::float_chars::ToChars;

// Passes the same value and arguments to both libraries and compares error code and text. The pack
// is empty, a format, or a format and a precision, so each form reaches the matching overload on
// both sides. A failed ASSERT_EQ leaves only this helper, and the caller goes on to its next
// value.
template <class T, class... Format>
void ExpectSameText(T value, Format... format) {
    char ours[1024];  // the longest fixed forms (the largest and smallest doubles) fit
    char theirs[1024];
    const auto a = ToChars(ours, ours + sizeof ours, value, format...);
    const auto b = std::to_chars(theirs, theirs + sizeof theirs, value, format...);
    ASSERT_EQ(a.ec, b.ec) << "value " << value;
    // Neither function writes a terminating zero, so the returned end pointer marks where the text
    // stops.
    EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << "value " << value;
}

// Values at the edges of formatting: signed zero, the smallest subnormal, the smallest normal and
// the largest double, and powers of ten near the switch between fixed and scientific. Under
// general format, for instance, 1e-4 gives 0.0001 but 1e-5 gives 1e-05.
const double kDoubles[] = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.1,
                           0.5,
                           2.0 / 3.0,
                           1e-4,
                           1e-5,
                           1234.5,
                           123456.0,
                           1e5,
                           1e15,
                           1e16,
                           1e21,
                           1e22,
                           5e-324,
                           1.7976931348623157e308,
                           2.2250738585072014e-308,
                           100.0,
                           0.3,
                           9.5,
                           1e-7,
                           123e-20,
                           4.35,
                           16.0 / 3,
                           1e23,
                           8.41e21};

TEST(FloatCharsTest, WritesWhatTheStandardLibraryWrites) {
    for (double d : kDoubles) {
        ExpectSameText(d);
        // Float has its own shortest form: 0.1f must give 0.1, whereas the same value widened to
        // double would give 0.10000000149011612.
        ExpectSameText(static_cast<float>(d));
        for (auto format :
             {std::chars_format::fixed, std::chars_format::scientific, std::chars_format::general}) {
            ExpectSameText(d, format);
            ExpectSameText(static_cast<float>(d), format);
            // Precision 0 brings out ties, which go to the even digit: in fixed form 0.5 gives 0
            // and 9.5 gives 10. At 17 digits the stored binary value shows, so 0.1 in general form
            // gives 0.10000000000000001.
            for (int precision : {0, 1, 3, 6, 17}) ExpectSameText(d, format, precision);
        }
    }
    // The fixed seed repeats the same generator sequence on each run, so a failure can be
    // reproduced.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Scaling by a random power of two from -80 to 80 spreads the values over many magnitudes,
        // up to about 1.2e24, instead of crowding them just below 1.
        const double d = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                    std::uniform_int_distribution<int>(-80, 80)(random));
        ExpectSameText(d);
        ExpectSameText(static_cast<float>(d));
    }
}

TEST(FloatCharsTest, SpecialValuesAndTooSmallBuffers) {
    ExpectSameText(std::numeric_limits<double>::infinity());
    ExpectSameText(-std::numeric_limits<double>::infinity());
    ExpectSameText(std::numeric_limits<double>::quiet_NaN());
    char small[3];
    // The text 1234.5 needs six characters and the buffer holds three. On overflow the end pointer
    // must equal the buffer's end, and the buffer's contents are not to be relied on.
    const auto r = ToChars(small, small + sizeof small, 1234.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, small + sizeof small);
}

TEST(FloatCharsTest, ReadsWhatTheStandardLibraryReads) {
    struct Case {
        const char* text;
        std::chars_format format;
    };
    // Mostly places where from_chars parts from strtod or stops early. A leading plus or space is
    // refused, "1e+" reads 1 and stops before the e, and "0x1p3" reads 0 and stops at the x. Fixed
    // format leaves the exponent of "2.5e3" unread, while scientific refuses "2.5" for having
    // none.
    const Case cases[] = {
        {"1.5", std::chars_format::general},
        {"-0.25e3xyz", std::chars_format::general},
        {"1e", std::chars_format::general},
        {"1e+", std::chars_format::general},
        {".5", std::chars_format::general},
        {"5.", std::chars_format::general},
        {"+1", std::chars_format::general},
        {" 1", std::chars_format::general},
        {"-", std::chars_format::general},
        {".", std::chars_format::general},
        {"inf", std::chars_format::general},
        {"-Infinity!", std::chars_format::general},
        {"nan(123)x", std::chars_format::general},
        {"0x1p3", std::chars_format::general},
        {"1e400", std::chars_format::general},
        {"1e-400", std::chars_format::general},
        {"2.5e3", std::chars_format::fixed},
        {"2.5", std::chars_format::scientific},
        {"2.5E-2", std::chars_format::scientific},
        {"", std::chars_format::general},
        {"123456789012345678901234567890", std::chars_format::general},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        const char* end = text.data() + text.size();
        // Both start at 42 because a failed read leaves its target alone; a conversion that stored
        // something on failure would show up in the comparison below.
        double ours = 42, theirs = 42;
        const auto a = FromChars(text.data(), end, ours, c.format);
        const auto b = std::from_chars(text.data(), end, theirs, c.format);
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
        // NaN never equals itself, so for "nan(123)x" the error code and the stopping point carry
        // the check.
        if (!std::isnan(theirs)) {
            EXPECT_EQ(ours, theirs) << '"' << text << '"';
        }
        float oursF = 42, theirsF = 42;
        // Float is parsed from the text itself, since its range and rounding differ from those of
        // double.
        const auto fa = FromChars(text.data(), end, oursF, c.format);
        const auto fb = std::from_chars(text.data(), end, theirsF, c.format);
        EXPECT_EQ(fa.ec, fb.ec) << '"' << text << '"';
        if (!std::isnan(theirsF)) {
            EXPECT_EQ(oursF, theirsF) << '"' << text << '"';
        }
    }
}

}  // namespace
