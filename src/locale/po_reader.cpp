/*
 * Turns .po text into a catalogue in three passes: the text is cut into lines, a small state
 * machine gathers the lines into entries, and the entries are checked and added. `current` is the
 * entry being built and `field` says which of its strings a continuation line extends; `finish`
 * stores the entry and resets both. The header entry is searched for before translations are
 * added, because its plural count is compared with the forms of counted entries. A failure leaves
 * through `refuse`, which drops the catalogue and gives the reason.
 */
#include "locale/po_reader.h"

#include <cctype>
#include <map>
#include <optional>

#include "locale/plural_expression.h"

namespace locale {
namespace {

// Whether `s` is well-formed UTF-8 (the only encoding a catalogue may have).
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length of the sequence: 0xC3 >> 5 is 6, so two
        // bytes; 0xE2 >> 4 is 0xE, so three. A continuation byte (10xxxxxx) in this place matches
        // no case and gives 0, which is refused.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// The value of one quoted string ("..." with C escapes), or nothing with `error`.
std::optional<std::string> Unquote(std::string_view s, std::string& error) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    // The size test matters for a lone quote, which is its own front and back and would make
    // size() - 2 wrap around.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        error = "a quoted string expected";
        return std::nullopt;
    }
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            error = "a quote inside a string must be written \\\"";
            return std::nullopt;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (++i == s.size()) {
            error = "a string ends in a backslash";
            return std::nullopt;
        }
        switch (const char e = s[i]) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case '\\':
            case '"':
            case '\'':
            case '?':
                out.push_back(e);
                break;
            // At most two hex digits are taken, unlike in C, so the value fits one byte: \x41 is 4
            // * 16 + 1 = 65, 'A', and in \x414 the last 4 is an ordinary character.
            case 'x': {
                int v = 0, digits = 0;
                while (i + 1 < s.size() && digits < 2 &&
                       std::isxdigit(static_cast<unsigned char>(s[i + 1]))) {
                    const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(s[++i])));
                    v = v * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
                    ++digits;
                }
                if (digits == 0) {
                    error = "\\x without hex digits";
                    return std::nullopt;
                }
                out.push_back(static_cast<char>(v));
                break;
            }
            default:
                // One to three octal digits: \101 goes 1, 8, 65 and gives 'A'. Three digits can
                // reach 511 (\777), so the mask keeps the low eight bits, 255.
                if (e >= '0' && e <= '7') {
                    int v = e - '0', digits = 1;
                    while (i + 1 < s.size() && digits < 3 && s[i + 1] >= '0' && s[i + 1] <= '7') {
                        v = v * 8 + (s[++i] - '0');
                        ++digits;
                    }
                    out.push_back(static_cast<char>(v & 0xFF));
                    break;
                }
                error = std::string("unknown escape \\") + e;
                return std::nullopt;
        }
    }
    return out;
}

// One entry as read, before any check on the whole. The optionals tell an empty string from one
// that never came, which matters for `id`: an empty msgid marks the header. `any` is set once a
// keyword line has been accepted, so an entry that has only seen comments is not stored.
struct Entry {
    bool fuzzy = false, any = false;
    std::optional<std::string> context, id, plural;
    std::map<unsigned long, std::string> forms;  // msgstr is form 0
    int line = 0;
};

// Where the continuation lines of a keyword go.
enum class Field { None, Context, Id, Plural, Form };

// A header's field ("Plural-Forms"), or nothing.
std::optional<std::string> HeaderField(const std::string& header, std::string_view name) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find('\n', at);
        if (end == std::string::npos) end = header.size();
        const std::string_view line = std::string_view(header).substr(at, end - at);
        // The colon must follow the name directly, so "Plural" does not match "Plural-Forms: ...".
        // The strict size test keeps line[name.size()] in range. What is returned still has the
        // blank after the colon.
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':')
            return std::string(line.substr(name.size() + 1));
        at = end + 1;
    }
    return std::nullopt;
}

}  // namespace

PoReadResult ReadPo(std::string_view text) {
    PoReadResult result;
    auto refuse = [&](int line, const std::string& why) {
        result.catalogue.reset();
        result.error = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + why;
        return result;
    };
    if (text.size() > kMaxCatalogueBytes) return refuse(0, "the file is larger than 4 MB");
    // The mark is valid UTF-8 and would pass the next check, but left in place it would become
    // part of the first keyword or hide a leading '#'.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
    if (!IsUtf8(text)) return refuse(0, "the file is not UTF-8");

    std::vector<Entry> entries;
    Entry current;
    Field field = Field::None;
    unsigned long form = 0;
    int number = 0;
    // Closes the entry being read. The reset also clears `fuzzy`, so a flag counts for one entry,
    // and sets `field` to None, so a string that follows has nothing to continue.
    auto finish = [&] {
        if (current.any) entries.push_back(std::move(current));
        current = Entry{};
        field = Field::None;
    };

    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (std::string_view line : lines) {
        // Counted before any `continue`, so blank lines and comments keep the numbers in step with
        // the file.
        ++number;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A blank line does not end an entry; a msgstr may still follow its msgid after one.
        if (line.empty()) continue;
        if (line.front() == '#') {
            // A comment after the strings starts the next entry; obsolete entries ("#~") are
            // comments as a whole.
            if (current.id && field != Field::None) finish();
            // This has to come after the `finish` above, or the flag would land on the entry
            // before the comment. Several flag lines add up: once fuzzy, the entry stays so.
            if (line.substr(0, 2) == "#,")
                current.fuzzy = current.fuzzy || line.find("fuzzy") != std::string_view::npos;
            continue;
        }
        std::string why;
        if (line.front() == '"') {
            if (field == Field::None) return refuse(number, "a string that continues nothing");
            std::optional<std::string> more = Unquote(line, why);
            if (!more) return refuse(number, why);
            switch (field) {
                case Field::Context:
                    *current.context += *more;
                    break;
                case Field::Id:
                    *current.id += *more;
                    break;
                case Field::Plural:
                    *current.plural += *more;
                    break;
                case Field::Form:
                    current.forms[form] += *more;
                    break;
                case Field::None:
                    break;
            }
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        // The string is unquoted before the keyword is looked at, so a keyword with no string
        // after it is refused here with "a quoted string expected".
        std::optional<std::string> value = Unquote(rest, why);
        if (!value) return refuse(number, std::string(keyword) + ": " + why);
        if (keyword == "msgctxt") {
            // A context opens a new entry when the current one already has its msgid. If it has
            // only a context, two of them stand in a row and the file is refused.
            if (current.id) finish();
            if (current.context) return refuse(number, "a second msgctxt");
            current.context = *value;
            current.line = number;
            field = Field::Context;
        } else if (keyword == "msgid") {
            if (current.id) finish();
            current.id = *value;
            // An entry with a msgctxt keeps the line of that, its first line, for later messages.
            if (current.line == 0) current.line = number;
            field = Field::Id;
        } else if (keyword == "msgid_plural") {
            if (!current.id || current.plural || !current.forms.empty())
                return refuse(number, "msgid_plural belongs right after a msgid");
            current.plural = *value;
            field = Field::Plural;
        } else if (keyword == "msgstr") {
            // A non-empty `forms` means a msgstr was already read, so a second one for the same
            // msgid is refused rather than replacing the first.
            if (!current.id || current.plural || !current.forms.empty())
                return refuse(number, current.plural ? "a counted entry's forms are msgstr[0], msgstr[1], ..."
                                                     : "msgstr without a msgid");
            form = 0;
            current.forms[0] = *value;
            field = Field::Form;
        } else if (keyword.substr(0, 7) == "msgstr[" && keyword.back() == ']') {
            const std::string_view digits = keyword.substr(7, keyword.size() - 8);
            // Two digits at most keep `index` below 100. With a character that is no digit the sum
            // below is meaningless, but `ok` is then false and the file is refused before `index`
            // is used.
            bool ok = !digits.empty() && digits.size() <= 2;
            unsigned long index = 0;
            for (char c : digits) {
                ok = ok && std::isdigit(static_cast<unsigned char>(c));
                index = index * 10 + static_cast<unsigned long>(c - '0');
            }
            if (!ok) return refuse(number, "a form number expected in " + std::string(keyword));
            if (!current.plural) return refuse(number, std::string(keyword) + " without msgid_plural");
            // Forms must come as 0, 1, 2 with no gap or repeat: after msgstr[0] the size is 1, so
            // only msgstr[1] is accepted. The vector built for the catalogue relies on this.
            if (index != current.forms.size())
                return refuse(number, std::string(keyword) + " out of order (forms count from msgstr[0])");
            form = index;
            current.forms[form] = *value;
            field = Field::Form;
        } else {
            return refuse(number, "unknown keyword \"" + std::string(keyword) + "\"");
        }
        current.any = true;
    }
    // The last entry has no keyword after it to close it.
    finish();

    // The header (the entry with an empty msgid) names the plural rule.
    PluralForms plurals{2, EnglishPluralForm};
    bool header = false;
    for (const Entry& e : entries) {
        // An empty msgid with a context is not the header, and the loop further down leaves it out
        // of the catalogue too.
        if (!e.id || !e.id->empty() || e.context) continue;
        header = true;
        const std::string& fields = e.forms.count(0) ? e.forms.at(0) : std::string();
        if (auto type = HeaderField(fields, "Content-Type")) {
            const size_t cs = type->find("charset=");
            const std::string charset = cs == std::string::npos ? "UTF-8" : type->substr(cs + 8);
            std::string upper;
            for (char c : charset)
                if (!std::isspace(static_cast<unsigned char>(c)))
                    upper.push_back(static_cast<char>(std::toupper(c)));
            // "CHARSET" is what a gettext template holds until someone fills it in, so it is read
            // as UTF-8. Blanks were dropped and letters raised above, so " utf-8" passes as well.
            if (upper != "UTF-8" && upper != "UTF8" && upper != "CHARSET")
                return refuse(e.line, "the catalogue is in " + charset + "; only UTF-8 is read");
        }
        if (auto value = HeaderField(fields, "Plural-Forms")) {
            std::string why;
            std::optional<PluralForms> parsed = ParsePluralForms(*value, why);
            if (!parsed) return refuse(e.line, "Plural-Forms: " + why);
            plurals = std::move(*parsed);
        }
    }

    auto catalogue = std::make_shared<Catalogue>();
    catalogue->SetPlurals(plurals.count, plurals.rule);
    for (Entry& e : entries) {
        if (!e.id || e.id->empty()) continue;
        // Tested before `fuzzy`, so an entry with no msgstr at all refuses the file even when it
        // is marked fuzzy.
        if (e.forms.empty()) return refuse(e.line, "msgid without msgstr");
        if (e.fuzzy) continue;  // a guess the translator has not confirmed
        std::vector<std::string> forms;
        // The map runs in index order and has no gaps, so the place in the vector is the form
        // number.
        for (auto& [index, value] : e.forms) forms.push_back(std::move(value));
        bool empty = false;
        for (const std::string& f : forms) empty = empty || f.empty();
        // One empty form is enough to leave out a counted entry as a whole.
        if (empty) continue;  // not translated (yet): the English text shows
        // A wrong number of forms is only a warning: the entry is still added with the forms it
        // has.
        if (e.plural && forms.size() != plurals.count)
            result.warnings.push_back("line " + std::to_string(e.line) + ": " + std::to_string(forms.size()) +
                                      " forms where Plural-Forms has " + std::to_string(plurals.count));
        catalogue->Add(e.context.value_or(std::string()), *e.id, std::move(forms));
    }
    if (!header) result.warnings.push_back("no header: English plural forms assumed");
    result.catalogue = std::move(catalogue);
    return result;
}

}  // namespace locale
