#pragma once
// Floating-point <charconv> conversions built on printf and strtod, with the results the standard
// defines for std::to_chars and std::from_chars (shortest text that reads back; fixed or
// scientific, whichever is shorter). The browser's C++ library lacks them; the web build's
// std:: overloads forward here (platform/web/compat/libcxx_gaps.h).
#include <charconv>

namespace engine::float_chars {

std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision);

std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);

}  // namespace engine::float_chars
