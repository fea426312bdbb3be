#include "language/game_language.h"

#include "engine/log/log.h"
#include "locale/language.h"

namespace twofold::language {
namespace {

std::string& CatalogueFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

const std::vector<OfferedLanguage>& OfferedLanguages() {
    static const std::vector<OfferedLanguage> languages = {
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Français"},
        {"es", "Español"},
        {"pt_BR", "Português (Brasil)"},
        {"ru", "Русский"},
    };
    return languages;
}

void SetCatalogueFolder(std::string folder) {
    CatalogueFolder() = std::move(folder);
}

bool UseLanguage(std::string_view code) {
    if (code == locale::kSourceLanguage || code == locale::kPseudoLanguage) {
        locale::SetActiveLanguage(code);
        return true;
    }
    engine::Debug::LogWarning("Language " + std::string(code) + ": no catalogue, the game is in English");
    locale::SetActiveLanguage(locale::kSourceLanguage);
    return false;
}

void ChooseStartLanguage(std::string_view requested) {
    UseLanguage(requested.empty() ? locale::kSourceLanguage : requested);
}

}  // namespace twofold::language
