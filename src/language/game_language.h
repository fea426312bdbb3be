#pragma once
// The game's language: which one is active, where its catalogue comes from, and the player's
// choice in the settings.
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

// Where the catalogues are: <assetDir>/locale/<code>.po.
void SetCatalogueFolder(std::string folder);

// Makes `code` the active language ("en", "qps" or a catalogue's code). False, with English
// active and a warning logged, when it has no catalogue or the catalogue cannot be read.
bool UseLanguage(std::string_view code);

// At start, before the screens are built: `requested` (--language) when given, else English.
void ChooseStartLanguage(std::string_view requested);

}  // namespace twofold::language
