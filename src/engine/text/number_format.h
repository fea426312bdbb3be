#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number-to-text conversion with the rules of the .NET class library in the invariant culture,
// which is the culture the game formats in. Decimal point '.', group separator ',', groups of 3,
// currency sign "¤".
//
// Supported formats (anything else falls back to the general format; see IsSupportedNumberFormat):
//   ""  "G"  "R"      general: shortest text that reads back to the same value; scientific
//                     ("1E+21", "1E-05") when the decimal exponent is above 15 digits (7 for floats)
//                     or below -5.
//   "F" "Fn"          fixed, n decimals (default 2); exact: the decimal expansion of the binary value
//                     is rounded half away from zero (2.5 -> "3", 1.005 -> "1.00").
//   "N" "Nn"          as "Fn" with group separators.
//   "C" "Cn"          currency: "¤1,234.50"; negatives in parentheses "(¤1.00)" (the invariant
//                     culture's negative currency pattern).
//   "D" "Dn"          integers only: digits padded with zeros to n.
//   custom            made of '0', '#', ',' and '.': "0,0", "0.0", "00", "#,##0.00" ...
//                     Doubles are first rounded to 15 significant digits, then half up to the
//                     format's decimals (the library's documented double rounding for custom formats).
//                     A negative value that rounds to zero prints without sign.
// NaN and infinities print "NaN", "Infinity" and "-Infinity" in every format.
namespace engine {

std::string FormatNumber(double value, std::string_view format = {});
// Single precision: as FormatNumber, except the general format uses float's shortest round trip
// (0.1f -> "0.1").
std::string FormatFloat(float value, std::string_view format = {});
std::string FormatInteger(std::int64_t value, std::string_view format = {});

// "{0:C}" in the invariant culture.
std::string FormatCurrency(double value);
// "{0:00}:{1:00}" of two integers: (5, 7) -> "05:07".
std::string FormatMinutesSeconds(int minutes, int seconds);

// False for formats the functions above do not understand (and print in the general format).
// Integer-only "D" is supported for integers only.
bool IsSupportedNumberFormat(std::string_view format, bool forInteger = false);

}  // namespace engine
