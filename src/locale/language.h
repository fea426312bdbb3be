#pragma once
// The active language: its code, the catalogue its texts come from, and a generation number that
// every change raises, so views can tell that their texts need translating again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "locale/catalogue.h"

namespace locale {

// English, the language of the sources: every text is its msgid.
inline constexpr std::string_view kSourceLanguage = "en";
// The pseudo-language: English lengthened and accented, to see layouts that will not hold.
inline constexpr std::string_view kPseudoLanguage = "qps";

// Makes `code` active with `catalogue` (null: the English texts; for "qps" the English texts
// transformed). Raises the generation.
void SetActiveLanguage(std::string_view code, std::shared_ptr<const Catalogue> catalogue = nullptr);
std::string ActiveLanguage();
std::uint64_t LanguageGeneration();

// What a lookup uses: the catalogue (may be null) and whether the result is pseudo-translated.
struct ActiveTexts {
    std::shared_ptr<const Catalogue> catalogue;
    bool pseudo = false;
};
ActiveTexts CurrentTexts();

}  // namespace locale
