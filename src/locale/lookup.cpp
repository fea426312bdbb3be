/*
 * Every lookup ends in Look, which tries the active catalogue and falls back to the English text,
 * pseudo-translated when that is asked for. The counted calls then fill {count}; TrPattern hands
 * the form back unfilled.
 */
#include "locale/lookup.h"

#include "locale/language.h"
#include "locale/pseudo.h"

namespace locale {
namespace {

// Negating in unsigned arithmetic keeps the lowest int64 defined: it gives 9223372036854775808,
// where -n would overflow.
std::uint64_t Magnitude(std::int64_t n) {
    return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

// The translated form (placeholders still in it), or the English one.
std::string Look(std::string_view context, std::string_view id, std::string_view plural, bool counted,
                 std::int64_t count) {
    // One copy serves the whole lookup, and its shared pointer keeps the catalogue alive if
    // another thread changes the language meanwhile.
    const ActiveTexts texts = CurrentTexts();
    std::string_view english = counted && EnglishPluralForm(Magnitude(count)) != 0 ? plural : id;
    if (texts.catalogue) {
        if (const auto* forms = texts.catalogue->Find(context, id)) {
            const unsigned long form = counted ? texts.catalogue->PluralFormOf(Magnitude(count)) : 0;
            // A form number past the entry's forms, or a form left empty, falls through to
            // English.
            if (form < forms->size() && !(*forms)[form].empty()) return (*forms)[form];
        }
    }
    return texts.pseudo ? Pseudo(english) : std::string(english);
}

}  // namespace

std::string Tr(std::string_view id) {
    return Look({}, id, {}, false, 0);
}

std::string TrC(std::string_view context, std::string_view id) {
    return Look(context, id, {}, false, 0);
}

std::string TrN(std::string_view id, std::string_view plural, std::int64_t count) {
    return TrCN({}, id, plural, count);
}

std::string TrCN(std::string_view context, std::string_view id, std::string_view plural, std::int64_t count) {
    return FillPlaceholders(Look(context, id, plural, true, count), {{"count", std::to_string(count)}});
}

std::string TrPattern(std::string_view context, std::string_view id, std::string_view plural, bool counted,
                      std::int64_t count) {
    return Look(context, id, plural, counted, count);
}

std::string TrFill(std::string_view id, const std::vector<Placeholder>& values) {
    return FillPlaceholders(Tr(id), values);
}

}  // namespace locale
