#pragma once
// One language's translations: msgstr forms by msgctxt and msgid, and the language's plural rule
// (which form a count takes). Filled by the catalogue reader or by tests.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace locale {

// Which plural form a count takes (0 for the first); English's: n != 1.
using PluralRule = std::function<unsigned long(std::uint64_t n)>;
unsigned long EnglishPluralForm(std::uint64_t n);

class Catalogue {
  public:
    Catalogue();

    // The plural rule and how many forms each counted entry has.
    void SetPlurals(unsigned long forms, PluralRule rule);
    unsigned long pluralForms() const { return plural_forms_; }
    unsigned long PluralFormOf(std::uint64_t n) const;

    // A translation: one form for a plain entry, pluralForms() for a counted one.
    void Add(std::string_view context, std::string_view id, std::vector<std::string> forms);
    // The translation of (context, id), or null when there is none.
    const std::vector<std::string>* Find(std::string_view context, std::string_view id) const;
    size_t size() const { return entries_.size(); }
    // Every translation, in no particular order, with its context ("" for none) and msgid.
    using Visitor = std::function<void(std::string_view context, std::string_view id,
                                       const std::vector<std::string>& forms)>;
    void ForEach(const Visitor& visit) const;

  private:
    static std::string Key(std::string_view context, std::string_view id);

    unsigned long plural_forms_ = 2;
    PluralRule rule_;
    std::unordered_map<std::string, std::vector<std::string>> entries_;
};

}  // namespace locale
