/*
 * Chooses and loads the game's language. A start-up choice or a pick in the settings ends in
 * UseLanguage, which reads and parses the catalogue and falls back to English when that fails. The
 * system's wishes come from environment variables and are matched against the languages whose
 * catalogue file exists. The catalogue folder is shared state and has to be set first, since with
 * an empty folder only the source and pseudo languages can be used.
 */
#include "language/game_language.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/canvas/canvas.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "locale/language.h"
#include "locale/po_reader.h"

namespace twofold::language {
namespace {

std::string& CatalogueFolder() {
    static std::string folder;
    return folder;
}

// A code as a file name may hold it: letters, digits and "_" only, so a stored or typed code can
// never name a path outside the folder.
bool IsCode(std::string_view code) {
    // The length limit is 16 characters, so "pt_BR" passes, while "pt-BR" fails on its hyphen.
    if (code.empty() || code.size() > 16) return false;
    // The cast is needed because isalnum is undefined for negative char values, which bytes
    // outside ASCII can have.
    for (char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string CataloguePath(std::string_view code) {
    return CatalogueFolder() + "/" + std::string(code) + ".po";
}

// The catalogue's text; false when there is none. A file too large to be one is not read.
bool ReadCatalogue(const std::string& path, std::string& text, std::string& error) {
    // The error_code overload reports a missing file through ec instead of throwing.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    // Returns true with error set, so that the caller reports a damaged catalogue and not a
    // missing one.
    if (size > locale::kMaxCatalogueBytes) {
        error = "the file is larger than 4 MB";
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

// "de_DE.UTF-8@euro" -> "de_DE"; "de-DE" (a browser's) -> "de_DE".
std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '.' || c == '@') break;
        out.push_back(c == '-' ? '_' : c);
    }
    return out;
}

// Compares without regard to ASCII case, so "pt_br" matches "pt_BR".
bool SameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const std::vector<OfferedLanguage>& OfferedLanguages() {
    // The codes double as catalogue file names, and their order is the order AvailableLanguages
    // returns.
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
    // These two need no catalogue file, so they work before a folder is set.
    if (code == locale::kSourceLanguage || code == locale::kPseudoLanguage) {
        locale::SetActiveLanguage(code);
        return true;
    }
    const std::string name(code);
    std::string text, error;
    // The order matters: the code is checked before a path is built from it, and the folder before
    // the file is looked for.
    if (!IsCode(code) || CatalogueFolder().empty() || !ReadCatalogue(CataloguePath(code), text, error)) {
        engine::Debug::LogWarning("Language " + name + ": no catalogue, the game is in English");
        locale::SetActiveLanguage(locale::kSourceLanguage);
        return false;
    }
    // An error from reading skips the parser and takes the same path as a failed parse, with a
    // null catalogue.
    locale::PoReadResult read =
        error.empty() ? locale::ReadPo(text) : locale::PoReadResult{nullptr, error, {}};
    if (!read.catalogue) {
        engine::Debug::LogError("Language " + name + ": " + CataloguePath(code) + " is damaged (" +
                                read.error + "), the game is in English");
        locale::SetActiveLanguage(locale::kSourceLanguage);
        return false;
    }
    // Warnings do not stop the catalogue from being used.
    for (const std::string& w : read.warnings) engine::Debug::LogWarning("Language " + name + ": " + w);
    locale::SetActiveLanguage(code, std::move(read.catalogue));
    return true;
}

std::vector<std::string> SystemLanguages() {
    // getenv returns null for an unset variable, and a string cannot be built from that; unset and
    // empty are treated alike from here on.
    auto get = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    std::string locale = get("LC_ALL");
    if (locale.empty()) locale = get("LC_MESSAGES");
    if (locale.empty()) locale = get("LANG");
    // The "C" locale asks for the programs' own texts, and LANGUAGE is not read with it.
    const std::string base = Normalise(locale);
    if (base == "C" || base == "POSIX") return {};
    std::vector<std::string> out;
    const std::string list = get("LANGUAGE");
    // Empty parts are skipped: "de::fr" gives "de" at 0, nothing at 3 and "fr" at 4, and then at
    // becomes 7, past the size of 6, which ends the loop.
    for (size_t at = 0; at <= list.size();) {
        size_t end = list.find(':', at);
        if (end == std::string::npos) end = list.size();
        if (end > at) out.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    // Goes last, so the entries of LANGUAGE are preferred; it is added as it stands, since
    // MatchLanguage normalises it.
    if (!locale.empty()) out.push_back(locale);
    return out;
}

std::string MatchLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available) {
    for (const std::string& w : wanted) {
        const std::string full = Normalise(w);
        // Without a "_", find gives npos and substr keeps the whole string, so "de" is its own
        // language part.
        const std::string language = full.substr(0, full.find('_'));
        // Both forms of one wish are tried before the next wish: for "de_AT" then "fr", an
        // available "de" wins over "fr". The spelling returned is the one in available, which is
        // also the file's.
        for (const std::string& candidate : {full, language})
            for (const std::string& a : available)
                if (!candidate.empty() && SameCode(a, candidate)) return a;
    }
    return {};
}

std::vector<std::string> AvailableLanguages() {
    // The source language is listed first whether or not there is a folder, so the result is not
    // empty.
    std::vector<std::string> out{std::string(locale::kSourceLanguage)};
    for (const OfferedLanguage& l : OfferedLanguages()) {
        std::error_code ec;
        if (l.code != locale::kSourceLanguage && !CatalogueFolder().empty() &&
            std::filesystem::is_regular_file(CataloguePath(l.code), ec))
            out.emplace_back(l.code);
    }
    return out;
}

void ChooseStartLanguage(std::string_view requested, const std::vector<std::string>& system) {
    // A requested language applies to this run and is not stored.
    if (!requested.empty()) {
        UseLanguage(requested);
        return;
    }
    // A stored choice that fails to load leaves the game in English; the system's list is not
    // consulted after it.
    const std::string stored = engine::PlayerPrefs::GetString(kLanguagePref);
    if (!stored.empty()) {
        UseLanguage(stored);
        return;
    }
    const std::string matched = MatchLanguage(system, AvailableLanguages());
    UseLanguage(matched.empty() ? std::string(locale::kSourceLanguage) : matched);
}

void PickLanguage(std::string_view code) {
    // A language that cannot be read is not kept: the next start asks the system again.
    if (UseLanguage(code)) engine::PlayerPrefs::SetString(kLanguagePref, code);
    // Runs even when the language could not be used, because UseLanguage has then switched to
    // English and the texts on screen must follow.
    if (engine::Scene* scene = engine::Scene::Active()) engine::RetranslateScene(*scene);
}

}  // namespace twofold::language
