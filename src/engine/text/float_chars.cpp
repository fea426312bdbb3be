/*
 * Turns floating-point values into text and back with printf, strtof and strtod behind
 * charconv-style results. Without a precision, Shortest takes the fewest digits that read back
 * from ShortestDigits and lays them out with FixedForm or ScientificForm; with one, WithPrecision
 * leaves the rounding to printf. Both build a whole string first and hand it to Put, which does
 * the bounds check. Parse goes the other way: NumberLength marks how much text belongs to the
 * number, and just that part reaches the C library.
 */
#include "engine/text/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine::float_chars {
namespace {

// All or nothing: when the text does not fit, no byte is written and the result points at `last`.
// No terminating zero is added, so callers must use the returned pointer as the end.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// `format` must consume an int precision followed by a double, as "%.*e" does.
std::string Printf(const char* format, int precision, double value) {
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format, precision, value);
    // snprintf returns the length it needed, without the terminator, so a result of 512 or more
    // was cut off. The largest double in fixed form has 309 digits before the point, so a
    // precision of 300 already needs the second pass.
    if (n >= 0 && static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, precision, value);
    big.pop_back();
    return big;
}

// The shortest decimal digits that read back as `value` (finite, not negative) and the exponent
// of the first digit: value = d.ddd x 10^exponent.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    // 9 significant digits for float and 17 for double are enough to identify every finite value,
    // so the loop ends on a match at the latest on its last round.
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    std::string text;
    for (int p = 1; p <= kMaxDigits; ++p) {
        // "%.*e" counts digits after the point, so p - 1 prints p significant digits. 0.1 matches
        // at once with "1e-01", which leaves digits "1" and exponent -1.
        text = Printf("%.*e", p - 1, static_cast<double>(value));
        // The text must be read back in the type of T: a float needs fewer digits than the double
        // it widens to, so 0.1f stops at "1e-01" too.
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), nullptr))
                                                  : static_cast<T>(std::strtod(text.c_str(), nullptr));
        if (back == value) break;
    }
    const size_t e = text.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    exponent = std::atoi(text.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Places the point by exponent. Digits "125" give "125" for exponent 2, "1.25" for 0 and "0.00125"
// for -3, where -exponent - 1 = 2 zeros follow the point.
std::string FixedForm(const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    if (exponent >= n - 1) return digits + std::string(static_cast<size_t>(exponent - n + 1), '0');
    if (exponent >= 0)
        return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<size_t>(exponent + 1));
    return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

// The exponent has a sign and at least two digits, as printf writes it: digits "125" and exponent
// 5 give "1.25e+05".
std::string ScientificForm(const std::string& digits, int exponent) {
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
}

// Infinity and NaN as the standard spells them; empty for a finite value.
std::string NonFinite(double value) {
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // NaN compares false with everything, so its sign has to come from signbit.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return {};
}

// Settles special values and the sign first, because ShortestDigits accepts only finite
// magnitudes. Both layouts come from the same digits, and `format` picks between them.
template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, std::chars_format format) {
    if (std::string special = NonFinite(value); !special.empty()) return Put(first, last, special);
    // signbit rather than a comparison with 0, so that negative zero keeps its sign and prints
    // "-0".
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) {
        return Put(first, last, sign + (format == std::chars_format::scientific ? "0e+00" : "0"));
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    // A whole number whose shortest digits would need zeros after them is written exactly in
    // fixed form instead (as many digits), as the standard libraries do.
    const std::string fixed = exponent >= static_cast<int>(digits.size())
                                  ? Printf("%.*f", 0, static_cast<double>(std::fabs(value)))
                                  : FixedForm(digits, exponent);
    if (format == std::chars_format::fixed) return Put(first, last, sign + fixed);
    if (format == std::chars_format::scientific)
        return Put(first, last, sign + ScientificForm(digits, exponent));
    // General: printf's %g choice at its default precision, with the shortest digits.
    if (format == std::chars_format::general)
        return Put(first, last,
                   sign + (exponent >= -4 && exponent < 6 ? fixed : ScientificForm(digits, exponent)));
    // Plain: the shorter of the two, fixed on a tie.
    const std::string scientific = ScientificForm(digits, exponent);
    // 100000 has six characters against five for "1e+05", so the scientific form wins. 2^60 takes
    // 19 characters in fixed form and 21 in scientific, so it prints as 1152921504606846976.
    return Put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

std::to_chars_result WithPrecision(char* first, char* last, double value, std::chars_format format,
                                   int precision) {
    if (std::string special = NonFinite(value); !special.empty()) return Put(first, last, special);
    // A negative precision means printf's default of 6.
    if (precision < 0) precision = 6;
    switch (format) {
        case std::chars_format::fixed:
            return Put(first, last, Printf("%.*f", precision, value));
        case std::chars_format::scientific:
            return Put(first, last, Printf("%.*e", precision, value));
        case std::chars_format::hex:
            return Put(first, last, Printf("%.*a", precision, value));
        default:
            return Put(first, last, Printf("%.*g", precision, value));
    }
}

// The length of the longest prefix of [first, last) that is a number in `format` (no sign but
// '-', no leading spaces, no hex prefix), or 0.
size_t NumberLength(const char* first, const char* last, std::chars_format format) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // Setting bit 0x20 lowers ASCII letters, so the words match in either case; `word` itself must
    // be lower case.
    auto starts = [&](const char* word) {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != word[i]) return false;
        return true;
    };
    // The longer word has to be tried first, or "infinity" would stop after "inf".
    if (starts("infinity")) return static_cast<size_t>(p + 8 - first);
    if (starts("inf")) return static_cast<size_t>(p + 3 - first);
    if (starts("nan")) {
        p += 3;
        const char* q = p;
        // A parenthesised tag of letters, digits and underscores counts only when it is closed:
        // "nan(1)" is taken whole, "nan(1" gives just "nan".
        if (q < last && *q == '(') {
            ++q;
            while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q < last && *q == ')') p = q + 1;
        }
        return static_cast<size_t>(p - first);
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t mantissa = 0;
    while (p < last && isDigit(*p)) ++p, ++mantissa;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && isDigit(*p)) ++p, ++mantissa;
    }
    // Digits on either side of the point will do, so "5." and ".5" pass, while "." and "-" alone
    // do not.
    if (mantissa == 0) return 0;
    const char* end = p;
    if (format != std::chars_format::fixed && p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        // An exponent without digits is left unread: "1e+" has length 1, and the caller's pointer
        // ends up at the 'e'.
        if (q < last && isDigit(*q)) {
            while (q < last && isDigit(*q)) ++q;
            end = q;
        }
    }
    if (format == std::chars_format::scientific && end == p) return 0;  // the exponent is required
    return static_cast<size_t>(end - first);
}

// `value` is written on success only. On a range error the pointer still moves past the number,
// while text that is no number returns `first`.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value, std::chars_format format) {
    const size_t n = NumberLength(first, last, format);
    if (n == 0) return {first, std::errc::invalid_argument};
    // The input range need not end in a zero byte, which strtof and strtod rely on, hence the
    // copy.
    const std::string text(first, n);
    // The C functions set errno on failure but do not clear it on success, so an older ERANGE
    // would be mistaken for this call's.
    errno = 0;
    char* end = nullptr;
    const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                                : static_cast<T>(std::strtod(text.c_str(), &end));
    // ERANGE may also be reported for a tiny but nonzero result, which is kept. The word "inf"
    // yields infinity without ERANGE and is accepted as well.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed)))
        return {first + n, std::errc::result_out_of_range};
    value = parsed;
    return {first + n, std::errc{}};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    // The empty chars_format equals none of the named formats, so Shortest reaches its last step
    // and picks the shorter layout.
    return Shortest(first, last, value, std::chars_format{});
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return Shortest(first, last, value, std::chars_format{});
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return Shortest(first, last, value, format);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
    return Shortest(first, last, value, format);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return WithPrecision(first, last, value, format, precision);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision) {
    // Widening float to double is exact, so the requested digits are those of the float's own
    // value.
    return WithPrecision(first, last, value, format, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return Parse(first, last, value, format);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return Parse(first, last, value, format);
}

}  // namespace engine::float_chars
