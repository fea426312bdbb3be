#pragma once
// The game's language: which one is active, where its catalogue comes from, and the player's
// choice in the settings. A language is a catalogue <folder>/<code>.po; English is the sources'
// own and needs none.
#include <string>
#include <string_view>
#include <vector>

namespace twofold::language {

// A language the settings offer, named in itself ("Deutsch").
struct OfferedLanguage {
    std::string_view code;
    std::string_view name;
};
const std::vector<OfferedLanguage>& OfferedLanguages();

// The stored choice of the settings (a code; none: the system's language).
inline constexpr const char* kLanguagePref = "language";

// Where the catalogues are (<assetDir>/locale).
void SetCatalogueFolder(std::string folder);

// Makes `code` the active language ("en", "qps" or a catalogue's code). False, with English
// active and a warning logged, when it has no catalogue or the catalogue cannot be read.
bool UseLanguage(std::string_view code);

// The languages the system asks for, best first: LANGUAGE (a colon list), then the first of
// LC_ALL, LC_MESSAGES and LANG ("de_DE.UTF-8"); nothing for the "C" locale.
std::vector<std::string> SystemLanguages();
// The first of `wanted` that `available` has: "de_DE.UTF-8" takes "de_DE", else "de"; "pt_PT"
// takes "pt_PT" or "pt", never "pt_BR". Empty when none fits.
std::string MatchLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available);
// English and every language with a catalogue in the folder.
std::vector<std::string> AvailableLanguages();

// At start, before the screens are built: `requested` (--language) when given, else the stored
// choice, else the first of `system` there is a catalogue for, else English.
void ChooseStartLanguage(std::string_view requested, const std::vector<std::string>& system);

// The settings' picker: uses `code`, stores it and fills every text on screen again.
void PickLanguage(std::string_view code);

}  // namespace twofold::language
