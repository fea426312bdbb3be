#pragma once
// How numbers read in each language: the character between groups of three digits and the
// decimal mark. Numbers are formatted once in English's form, ',' between groups and '.' before
// decimals (the form stored values, dumps and logs keep), and take the active language's marks
// only where a player reads them.
#include <cstdint>
#include <string>
#include <string_view>

namespace locale {

struct NumberMarks {
    std::string_view group;    // between groups of three digits
    std::string_view decimal;  // before the decimals
};

// The marks of a language code ("de", "pt_BR"); English's for a code without a row.
NumberMarks NumberMarksOf(std::string_view languageCode);

// `text` as the active language writes it: a ',' or '.' between two digits becomes the
// language's mark ("1,234,567" -> "1.234.567", "1.5" -> "1,5" in German). Other characters stay.
std::string LocalDigits(std::string_view text);

// An integer with ',' between groups of three digits: 1234567 -> "1,234,567".
std::string GroupedInteger(std::int64_t value);

}  // namespace locale
