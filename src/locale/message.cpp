/*
 * Builds messages and turns them into shown text. The factories and the chained setters only store
 * the source parts; the lookup, the filling and the capitals happen afresh in each Translate call,
 * so a message follows a language change. English takes the same Fill step but skips the catalogue
 * and the local number marks.
 */
#include "locale/message.h"

#include "locale/lookup.h"
#include "locale/number_style.h"

namespace locale {

// Replacing a value in place keeps each name in the list once and leaves the order of the others
// alone.
Message& Message::With(std::string name, std::string value) {
    for (Placeholder& p : placeholders_)
        if (p.name == name) {
            p.value = std::move(value);
            return *this;
        }
    placeholders_.push_back({std::move(name), std::move(value)});
    return *this;
}

Message& Message::With(std::string name, std::int64_t value) {
    return With(std::move(name), std::to_string(value));
}

Message& Message::WithNumber(std::string name, std::string value) {
    bool known = false;
    for (const std::string& n : numbers_) known = known || n == name;
    // The name is copied here before the last line moves it away. Only the name is noted: the
    // value stays in English's form until Fill.
    if (!known) numbers_.push_back(name);
    return With(std::move(name), std::move(value));
}

Message& Message::Upper() {
    upper_ = true;
    return *this;
}

std::string Message::Fill(const std::string& pattern, bool local) const {
    std::string text;
    // With no count to add and no numbers to rewrite, the stored list serves as it is and needs no
    // copy.
    if (!counted_ && (!local || numbers_.empty())) {
        text = FillPlaceholders(pattern, placeholders_);
    } else {
        // The marks are changed in a copy. Rewriting the stored values would lose the English form
        // that the next language starts from.
        std::vector<Placeholder> values = placeholders_;
        if (local)
            for (Placeholder& p : values)
                for (const std::string& n : numbers_)
                    if (p.name == n) p.value = LocalDigits(p.value);
        bool hasCount = false;
        for (const Placeholder& p : values) hasCount = hasCount || p.name == "count";
        // The count is added only when no value named "count" was given, so a caller's "1,234"
        // wins over the plain "1234".
        if (counted_ && !hasCount) values.push_back({"count", std::to_string(count_)});
        text = FillPlaceholders(pattern, values);
    }
    // Capitals come last: they then cover the filled values too, and "{coins}" still matches its
    // name while filling.
    return upper_ ? UpperCase(text) : text;
}

std::string Message::Translate() const {
    if (id_.empty()) return {};
    // Must be tested before verbatim_, because Number sets both flags and would otherwise keep its
    // English marks.
    if (number_) return LocalDigits(id_);
    if (verbatim_) return upper_ ? UpperCase(id_) : id_;
    return Fill(TrPattern(context_, id_, plural_, counted_, count_), true);
}

std::string Message::English() const {
    if (id_.empty()) return {};
    if (verbatim_) return upper_ ? UpperCase(id_) : id_;
    // -1 takes the singular as well, in line with Look, which picks forms by the magnitude of the
    // count.
    const bool one = !counted_ || count_ == 1 || count_ == -1;
    return Fill(one ? id_ : plural_, false);
}

Message Untranslated(std::string text) {
    Message m;
    m.id_ = std::move(text);
    m.verbatim_ = true;
    return m;
}

Message Number(std::string text) {
    Message m = Untranslated(std::move(text));
    m.number_ = true;
    return m;
}

namespace {

// The capital of a lower-case code point, or the code point itself.
char32_t Capital(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // 0xF7 is the division sign, which sits among the letters and has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1: à..þ
    if (c == 0xFF) return 0x178;                               // ÿ
    // Latin Extended-A: pairs, the capital first; two runs have the capital on the odd code.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // Here an even code is the small letter: 0x17E (ž) becomes 0x17D (Ž).
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ (ё)
    return c;
}

// Writes one to three bytes and has no four-byte case, so `c` must stay below 0x10000. UpperCase
// passes only what one or two bytes can hold.
void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::string UpperCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Only one- and two-byte sequences hold letters that change; the rest is copied.
        if (b < 0x80) {
            out.push_back(static_cast<char>(Capital(b)));
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // Five bits of the first byte and six of the second: 0xC3 0xA9 gives 0xE9 (é), whose
            // capital 0xC9 is written as 0xC3 0x89.
            const char32_t c =
                (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            AppendUtf8(Capital(c), out);
            i += 2;
        } else {
            // Longer sequences and malformed bytes pass through one byte at a time. Their
            // continuation bytes fail both tests above, so they are never taken for letters.
            out.push_back(text[i++]);
        }
    }
    return out;
}

Message Msg(std::string_view id) {
    Message m;
    m.id_ = std::string(id);
    return m;
}

Message MsgC(std::string_view context, std::string_view id) {
    Message m = Msg(id);
    m.context_ = std::string(context);
    return m;
}

Message MsgN(std::string_view id, std::string_view plural, std::int64_t count) {
    Message m = Msg(id);
    m.plural_ = std::string(plural);
    m.counted_ = true;
    m.count_ = count;
    return m;
}

Message MsgCN(std::string_view context, std::string_view id, std::string_view plural, std::int64_t count) {
    Message m = MsgN(id, plural, count);
    m.context_ = std::string(context);
    return m;
}

// One pass from left to right. Inserted values are not scanned again, so a value that itself
// contains "{coins}" is shown literally.
std::string FillPlaceholders(std::string_view pattern, const std::vector<Placeholder>& values) {
    if (values.empty() || pattern.find('{') == std::string_view::npos) return std::string(pattern);
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        const size_t open = pattern.find('{', i);
        if (open == std::string_view::npos) break;
        const size_t close = pattern.find('}', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const Placeholder* found = nullptr;
        // The loop runs to the end, so the last value wins when a name is given twice.
        for (const Placeholder& p : values)
            if (p.name == name) found = &p;
        out.append(pattern.substr(i, open - i));
        if (found) {
            out.append(found->value);
            i = close + 1;
        } else {
            // Only the brace is copied and the search resumes right behind it, so a real
            // placeholder further on is still found: "{a {coins}" with coins = 5 becomes "{a 5".
            out.push_back('{');
            i = open + 1;
        }
    }
    // Copies what follows the last placeholder, including a "{" that is never closed.
    out.append(pattern.substr(i));
    return out;
}

}  // namespace locale
