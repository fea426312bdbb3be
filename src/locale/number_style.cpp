#include "locale/number_style.h"

#include <array>
#include <cctype>
#include <utility>

#include "locale/language.h"

namespace locale {
namespace {

// A new language adds its row; the bundled font must have its characters (ShippedCatalogues
// draws them). French and Russian put a no-break space between groups, so a number never breaks
// over two lines. Languages without a row (and the pseudo-language) write numbers as English.
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr NumberMarks kEnglish{",", "."};
constexpr std::array<std::pair<std::string_view, NumberMarks>, 6> kMarks{{
    {"en", kEnglish},
    {"de", {".", ","}},
    {"es", {".", ","}},
    {"pt_BR", {".", ","}},
    {"fr", {kNoBreakSpace, ","}},
    {"ru", {kNoBreakSpace, ","}},
}};

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

NumberMarks NumberMarksOf(std::string_view languageCode) {
    for (const auto& [code, marks] : kMarks)
        if (code == languageCode) return marks;
    return kEnglish;
}

std::string LocalDigits(std::string_view text) {
    const NumberMarks marks = NumberMarksOf(ActiveLanguage());
    std::string out;
    out.reserve(text.size() + text.size() / 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool between = i > 0 && i + 1 < text.size() && IsDigit(text[i - 1]) && IsDigit(text[i + 1]);
        if (between && c == ',')
            out += marks.group;
        else if (between && c == '.')
            out += marks.decimal;
        else
            out.push_back(c);
    }
    return out;
}

std::string GroupedInteger(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace locale
