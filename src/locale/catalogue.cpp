/*
 * Stores translations in memory, each a list of plural forms found by context and id. Add, Find
 * and ForEach depend on the same joined key, and the plural rule tells a caller which form a
 * number takes. A new catalogue starts with the English rule.
 */
#include "locale/catalogue.h"

namespace locale {

unsigned long EnglishPluralForm(std::uint64_t n) {
    return n == 1 ? 0 : 1;
}

Catalogue::Catalogue() : rule_(EnglishPluralForm) {}

void Catalogue::SetPlurals(unsigned long forms, PluralRule rule) {
    plural_forms_ = forms;
    rule_ = std::move(rule);
}

unsigned long Catalogue::PluralFormOf(std::uint64_t n) const {
    // An empty rule passed to SetPlurals falls back to English instead of being called, which
    // would throw.
    return rule_ ? rule_(n) : EnglishPluralForm(n);
}

// gettext's own key: the context and the id joined by EOT, which neither may contain.
std::string Catalogue::Key(std::string_view context, std::string_view id) {
    // With no context the key is the bare id, so "Open" and "Open" under the context "menu" are
    // separate entries.
    std::string key;
    key.reserve(context.size() + id.size() + 1);
    if (!context.empty()) {
        key.append(context);
        key.push_back('\x04');
    }
    key.append(id);
    return key;
}

void Catalogue::Add(std::string_view context, std::string_view id, std::vector<std::string> forms) {
    // Adding the same context and id again replaces the earlier forms.
    entries_[Key(context, id)] = std::move(forms);
}

const std::vector<std::string>* Catalogue::Find(std::string_view context, std::string_view id) const {
    auto it = entries_.find(Key(context, id));
    return it == entries_.end() ? nullptr : &it->second;
}

void Catalogue::ForEach(const Visitor& visit) const {
    for (const auto& [key, forms] : entries_) {
        const std::string_view k = key;
        // Undoes Key: no EOT means the entry had no context. The views point into the stored key,
        // so a visitor must copy what it keeps.
        const size_t eot = k.find('\x04');
        if (eot == std::string_view::npos)
            visit({}, k, forms);
        else
            visit(k.substr(0, eot), k.substr(eot + 1), forms);
    }
}

}  // namespace locale
