/*
 * Turns numbers into text from a format string, which is either a letter with an optional
 * precision or a pattern of digit placeholders. A value first becomes a Decimal, a digit string
 * with a decimal point position, and the rounding, grouping and padding then work on those digits.
 * Letter formats round the exact binary value, while patterns round a version already cut to 15 or
 * 7 significant digits. Formats that cannot be read or are not supported fall back to the general
 * form instead of failing.
 */
#include "engine/text/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kCurrencySymbol = "¤";
constexpr int kDefaultDecimals = 2;
constexpr int kMaxPrecision = 99;
// Significant digits kept before a custom format rounds, and where the general format turns
// scientific: the library's precision constants for double and float.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

// value = 0.d1 d2 d3 ... x 10^point; no leading zeros in `digits`; empty digits means zero.
struct Decimal {
    bool negative = false;
    // 12.5 is "125" with point 2, and 0.05 is "5" with point -1.
    std::string digits;
    int point = 0;
};

bool IsZero(const Decimal& d) {
    // Empty digits count as zero as well, since all_of is true for an empty range.
    return std::all_of(d.digits.begin(), d.digits.end(), [](char c) { return c == '0'; });
}

void StripLeadingZeros(Decimal& d) {
    auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, first);
    // Each zero removed moves the point left by one: "005" with point 1 becomes "5" with point -1,
    // still 0.05.
    d.point -= static_cast<int>(first);
}

// Rounds half up (away from zero, the sign is separate) to `fractionDigits` decimals.
void RoundHalfUp(Decimal& d, int fractionDigits) {
    // Index of the first digit to drop. For 12.345 at two decimals it is 2 + 2 = 4, the digit 5,
    // so the result is 12.35.
    const int cut = d.point + fractionDigits;
    if (cut >= static_cast<int>(d.digits.size())) return;
    // The first significant digit lies beyond the first dropped place, so the value rounds to
    // zero: 0.0004 at two decimals gives -1.
    if (cut < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(cut)] >= '5';
    d.digits.resize(static_cast<std::size_t>(cut));
    if (!up) return;
    int i = cut - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
        d.digits[static_cast<std::size_t>(i--)] = '0';
    // The carry ran through all kept digits. 9.99 at one decimal turns "99" into "00" and then
    // "100" with point 2, which reads 10.0. With no digits kept, 0.6 becomes 1 the same way.
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    } else {
        ++d.digits[static_cast<std::size_t>(i)];
    }
}

std::string IntegerPart(const Decimal& d) {
    // Values below 1 give an empty string rather than "0"; the callers decide whether a zero is
    // shown.
    if (d.point <= 0) return {};
    const auto size = static_cast<int>(d.digits.size());
    std::string out = d.digits.substr(0, static_cast<std::size_t>(std::min(d.point, size)));
    // Digits may end before the decimal point: "12" with point 4 is 1200.
    if (d.point > size) out.append(static_cast<std::size_t>(d.point - size), '0');
    return out;
}

std::string FractionPart(const Decimal& d, int count) {
    std::string out;
    out.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        // Negative indices are the zeros right after the point: 0.05 has point -1, so two decimals
        // read indices -1 and 0 and give "05". Further digits are cut off, so rounding has to come
        // first.
        const int index = d.point + k;
        out.push_back(index < 0 || index >= static_cast<int>(d.digits.size())
                          ? '0'
                          : d.digits[static_cast<std::size_t>(index)]);
    }
    return out;
}

std::string Grouped(const std::string& integer) {
    std::string out;
    out.reserve(integer.size() + integer.size() / 3);
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: "1234567" gets one with 6
        // left and one with 3 left.
        if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(integer[i]);
    }
    return out;
}

// Parses "[-]ddd[.ddd]" as printed by to_chars in fixed notation.
Decimal ParseFixed(std::string_view text) {
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto dot = text.find('.');
    const std::string_view integer = text.substr(0, dot);
    d.digits.assign(integer);
    if (dot != std::string_view::npos) d.digits.append(text.substr(dot + 1));
    // Counted before leading zeros are stripped, because stripping adjusts the point itself.
    d.point = static_cast<int>(integer.size());
    StripLeadingZeros(d);
    return d;
}

// Parses "[-]d[.ddd]e[+-]xx" as printed by to_chars in scientific notation.
Decimal ParseScientific(std::string_view text) {
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars accepts a minus sign but no plus sign.
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // The notation has one digit before the point and Decimal has none, hence the extra power:
    // 1.25e+01 is "125" with point 2.
    d.point = exponent + 1;
    StripLeadingZeros(d);
    return d;
}

// Count of decimals in the exact decimal expansion of a finite double.
int ExactFractionDigits(double magnitude) {
    if (magnitude == 0.0) return 0;
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    // A double holds 53 significant bits, so the scaled fraction is a whole number and the cast
    // loses nothing.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // Exponent of the lowest set bit; a value whose lowest bit is 2^-n needs exactly n decimals.
    // 0.125 is 0.5 x 2^-2, so this is -2 - 53 + 52 = -3, meaning three decimals.
    const int lowestBit = binaryExponent - 53 + std::countr_zero(mantissa);
    return lowestBit < 0 ? -lowestBit : 0;
}

// The exact value rounded half away from zero to `decimals`. to_chars rounds the exact value
// correctly but sends ties to even, and a tie is only possible when the expansion has exactly one
// decimal more than asked; that case is printed in full and rounded here.
Decimal ExactFixed(double value, int decimals) {
    // Large enough for the longest output: a sign, 309 integer digits, a point and 100 decimals
    // make 411 characters.
    std::array<char, 512> buffer{};
    // 0.125 at two decimals is a tie: it is printed as 0.125 and rounded to 0.13, where to_chars
    // alone would give 0.12. 2.675 is no tie, as its stored value is slightly smaller, and gives
    // 2.67.
    const bool tie = ExactFractionDigits(std::fabs(value)) == decimals + 1;
    const int printed = tie ? decimals + 1 : decimals;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, printed);
    Decimal d =
        ParseFixed(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    if (tie) RoundHalfUp(d, decimals);
    d.negative = std::signbit(value);
    return d;
}

// Cutting to a fixed number of significant digits hides binary noise: 0.1 + 0.2 at 15 digits
// becomes 0.3. It also lets 2.675 count as exactly 2.675, so the pattern "0.00" gives 2.68 where
// F2 gives 2.67.
Decimal Significant(double value, int digits) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, digits - 1);
    Decimal d = ParseScientific(
        std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    d.negative = std::signbit(value);
    return d;
}

// Stays a template so that a float uses the float overload of to_chars: 0.1f gives "1", whereas
// widened to double it would give 0.10000000149011612.
template <typename T>
Decimal Shortest(T value) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    Decimal d = ParseScientific(
        std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    d.negative = std::signbit(value);
    return d;
}

Decimal FromInteger(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude does not fit
    // the signed type.
    const std::uint64_t magnitude =
        d.negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    StripLeadingZeros(d);
    return d;
}

std::string General(const Decimal& d, int precisionDigits) {
    std::string out = d.negative ? "-" : "";
    if (d.digits.empty()) return out + "0";
    const int count = static_cast<int>(d.digits.size());
    // With 15 digits, 1e14 has point 15 and prints in full, while 1e15 has point 16 and prints as
    // 1E+15. On the small side 0.0001 has point -3 and stays plain, and 0.00001 becomes 1E-05.
    // Taking the digit count into account keeps a 16-digit whole number plain.
    if (d.point > std::max(count, precisionDigits) || d.point < -3) {
        out.push_back(d.digits[0]);
        if (count > 1) out.append(".").append(d.digits, 1);
        const int exponent = d.point - 1;
        out.append(exponent < 0 ? "E-" : "E+");
        const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
        if (magnitude.size() < 2) out.push_back('0');
        return out + magnitude;
    }
    if (d.point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    out += IntegerPart(d);
    if (d.point < count) out.append(".").append(d.digits, static_cast<std::size_t>(d.point));
    return out;
}

struct StandardFormat {
    char letter = 'G';
    int precision = -1;  // -1: the letter's default
};

std::optional<StandardFormat> ParseStandard(std::string_view format) {
    // An empty format means the general form.
    if (format.empty()) return StandardFormat{};
    // No leading letter: the empty result tells the callers to try the text as a placeholder
    // pattern.
    if (!std::isalpha(static_cast<unsigned char>(format[0]))) return std::nullopt;
    StandardFormat standard{static_cast<char>(std::toupper(static_cast<unsigned char>(format[0]))), -1};
    const std::string_view digits = format.substr(1);
    if (digits.empty()) return standard;
    if (digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // At most two digits get here, so the conversion cannot fail and yields 0 to 99.
    standard.precision = std::stoi(std::string(digits));
    return standard;
}

bool IsKnownStandard(const StandardFormat& f, bool forInteger) {
    switch (f.letter) {
        case 'G':
        case 'R':
            return f.precision < 0;
        case 'F':
        case 'N':
        case 'C':
            return f.precision <= kMaxPrecision;
        case 'D':
            return forInteger;
        default:
            return false;
    }
}

// Fixed-point standard formats on an already rounded decimal.
std::string Standard(const Decimal& d, const StandardFormat& f) {
    const int decimals = f.precision < 0 ? kDefaultDecimals : f.precision;
    std::string integer = IntegerPart(d);
    if (f.letter == 'D') {
        // At least one digit, because zero has an empty integer part and must print "0". The sign
        // is not counted: D5 turns -42 into -00042.
        const auto width = static_cast<std::size_t>(std::max(f.precision, 1));
        if (integer.size() < width) integer.insert(0, width - integer.size(), '0');
        return (d.negative && !IsZero(d) ? "-" : "") + integer;
    }
    if (integer.empty()) integer.push_back('0');
    if (f.letter != 'F') integer = Grouped(integer);
    std::string number = integer;
    if (decimals > 0) number.append(".").append(FractionPart(d, decimals));
    if (f.letter == 'C') {
        number.insert(0, kCurrencySymbol);
        // Negative amounts are put in parentheses instead of getting a minus sign: -1234.5 becomes
        // (¤1,234.50).
        return d.negative ? "(" + number + ")" : number;
    }
    return (d.negative ? "-" : "") + number;
}

// Digit limits read from a pattern: "#,##0.0#" gives at least 1 integer digit, grouping, and 1 to
// 2 decimals.
struct CustomFormat {
    int minInteger = 0;
    bool grouping = false;
    int minFraction = 0;
    int maxFraction = 0;
};

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

// Digit placeholders, group separators between them and one decimal point. Scaling commas,
// literals, sections and exponents are not supported.
std::optional<CustomFormat> ParseCustom(std::string_view format) {
    CustomFormat custom;
    const auto dot = format.find('.');
    const std::string_view integer = format.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view{} : format.substr(dot + 1);
    int placeholders = 0;
    int firstZero = -1;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        const char c = integer[i];
        if (IsPlaceholder(c)) {
            if (c == '0' && firstZero < 0) firstZero = placeholders;
            ++placeholders;
        } else if (c == ',') {
            // A comma needs a placeholder somewhere before it and one directly after it. Its
            // position does not matter otherwise, as grouping is by threes.
            const bool between = placeholders > 0 && i + 1 < integer.size() && IsPlaceholder(integer[i + 1]);
            if (!between) return std::nullopt;
            custom.grouping = true;
        } else {
            return std::nullopt;
        }
    }
    // All placeholders from the first 0 on are mandatory, so "0##" asks for three digits just as
    // "000" does.
    custom.minInteger = firstZero < 0 ? 0 : placeholders - firstZero;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        if (!IsPlaceholder(fraction[i])) return std::nullopt;
        ++custom.maxFraction;
        // The last 0 sets the minimum, so ".#0" requires two decimals.
        if (fraction[i] == '0') custom.minFraction = custom.maxFraction;
    }
    if (placeholders == 0 && custom.maxFraction == 0) return std::nullopt;
    return custom;
}

std::string Custom(Decimal d, const CustomFormat& f) {
    // Rounds before splitting, since a carry can lengthen the integer part: 999.96 with "#,##0.0"
    // becomes 1,000.0.
    RoundHalfUp(d, f.maxFraction);
    std::string integer = IntegerPart(d);
    if (static_cast<int>(integer.size()) < f.minInteger)
        integer.insert(0, static_cast<std::size_t>(f.minInteger) - integer.size(), '0');
    // Grouping follows the padding so that added zeros are grouped too: 12 with "0,000" gives
    // 0,012.
    if (f.grouping) integer = Grouped(integer);
    std::string fraction = FractionPart(d, f.maxFraction);
    while (static_cast<int>(fraction.size()) > f.minFraction && fraction.back() == '0') fraction.pop_back();
    // The sign is dropped when rounding leaves zero: -0.004 with "0.00" prints 0.00.
    std::string out = d.negative && !IsZero(d) ? "-" : "";
    out += integer;
    if (!fraction.empty()) out.append(".").append(fraction);
    return out;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return std::nullopt;
}

template <typename T>
std::string FormatFloating(T value, std::string_view format, int precisionDigits) {
    // Must come first, because to_chars prints these values as words that the digit parsers cannot
    // read.
    if (auto text = NonFinite(static_cast<double>(value))) return *text;
    if (const auto standard = ParseStandard(format)) {
        if (IsKnownStandard(*standard, false) && standard->letter != 'G' && standard->letter != 'R') {
            const int decimals = standard->precision < 0 ? kDefaultDecimals : standard->precision;
            // ExactFixed does the rounding and Standard only cuts, so both have to use the same
            // number of decimals.
            return Standard(ExactFixed(static_cast<double>(value), decimals), *standard);
        }
    } else if (const auto custom = ParseCustom(format)) {
        return Custom(Significant(static_cast<double>(value), precisionDigits), *custom);
    }
    return General(Shortest(value), precisionDigits);
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    return FormatFloating(value, format, kDoubleDigits);
}

std::string FormatFloat(float value, std::string_view format) {
    return FormatFloating(value, format, kFloatDigits);
}

std::string FormatInteger(std::int64_t value, std::string_view format) {
    // Builds the digits from the integer itself, as a detour through double would lose digits
    // above 2^53.
    const Decimal d = FromInteger(value);
    if (const auto standard = ParseStandard(format)) {
        if (IsKnownStandard(*standard, true) && standard->letter != 'G' && standard->letter != 'R')
            return Standard(d, *standard);
    } else if (const auto custom = ParseCustom(format)) {
        return Custom(d, *custom);
    }
    return std::to_string(value);
}

std::string FormatCurrency(double value) {
    return FormatNumber(value, "C");
}

std::string FormatMinutesSeconds(int minutes, int seconds) {
    // "00" is a minimum width and nothing is carried over: 5 and 7 give 05:07, 125 and 75 give
    // 125:75.
    return FormatInteger(minutes, "00") + ":" + FormatInteger(seconds, "00");
}

bool IsSupportedNumberFormat(std::string_view format, bool forInteger) {
    // An empty format counts as supported. A false result means that formatting would use the
    // general form.
    if (const auto standard = ParseStandard(format)) return IsKnownStandard(*standard, forInteger);
    return ParseCustom(format).has_value();
}

}  // namespace engine
