/*
 * Rewrites a text in one pass over its bytes: placeholders are copied whole, ASCII letters become
 * accented ones, and the rest is kept. The growth is worked out first from the visible characters,
 * then spent on brackets, doubled vowels and padding, in that order. Placeholders are recognised
 * by the same helper in counting and in rewriting, so the two agree on what is visible.
 */
#include "locale/pseudo.h"

#include <cmath>
#include <cstddef>

namespace locale {
namespace {

// One accented look-alike per ASCII letter, all drawn by the bundled font.
constexpr std::string_view kUpper[26] = {"Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ļ", "Ṁ",
                                         "Ñ", "Ö", "Ƥ", "Ǫ", "Ŕ", "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
// In order from a to z, since the letter's distance from 'a' is the index. An element is several
// bytes long, so it is appended as a string, not as a char.
constexpr std::string_view kLower[26] = {"à", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î", "ĵ", "ķ", "ļ", "ɱ",
                                         "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of a "{name}" placeholder starting at `at`, or 0.
size_t PlaceholderAt(std::string_view text, size_t at) {
    if (text[at] != '{') return 0;
    size_t end = at + 1;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    // "{count}" gives 7. "{}", "{a b}" and a brace that is never closed give 0 and are treated as
    // plain text.
    return end > at + 1 && end < text.size() && text[end] == '}' ? end - at + 1 : 0;
}

bool IsVowel(char c) {
    switch (c) {
        case 'a':
        case 'e':
        case 'i':
        case 'o':
        case 'u':
        case 'A':
        case 'E':
        case 'I':
        case 'O':
        case 'U':
            return true;
        default:
            return false;
    }
}

// Characters the player sees (UTF-8 code points outside placeholders).
size_t VisibleLength(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t p = PlaceholderAt(text, i)) {
            i += p;
            continue;
        }
        // UTF-8 continuation bytes are skipped, so "é" counts once.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
        ++i;
    }
    return count;
}

void AppendAccented(char c, std::string& out) {
    if (c >= 'a' && c <= 'z')
        out.append(kLower[c - 'a']);
    else if (c >= 'A' && c <= 'Z')
        out.append(kUpper[c - 'A']);
    else
        out.push_back(c);
}

}  // namespace

std::string Pseudo(std::string_view text) {
    if (text.empty()) return {};
    // About 40 % more: the brackets, then doubled vowels, then padding.
    const size_t visible = VisibleLength(text);
    size_t extra = static_cast<size_t>(std::lround(static_cast<double>(visible) * 0.4));
    // The brackets take two. "Settings" has 8 characters: 3.2 rounds to 3, which leaves 1, and its
    // first vowel is doubled. The test keeps the unsigned value from wrapping for short texts.
    extra = extra > 2 ? extra - 2 : 0;
    std::string out = "[";
    for (size_t i = 0; i < text.size();) {
        if (size_t p = PlaceholderAt(text, i)) {
            out.append(text.substr(i, p));
            i += p;
            continue;
        }
        const char c = text[i++];
        AppendAccented(c, out);
        if (extra > 0 && IsVowel(c)) {
            AppendAccented(c, out);
            --extra;
        }
    }
    // Whatever the vowels could not use up: ten consonants leave 2 and end in "~~]".
    out.append(extra, '~');
    out.push_back(']');
    return out;
}

}  // namespace locale
