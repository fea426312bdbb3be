/*
 * Keeps one language state for the whole program. Its code and texts are written and copied under
 * one mutex, while the generation is an atomic that views can poll without taking it.
 */
#include "locale/language.h"

#include <atomic>
#include <mutex>

namespace locale {
namespace {

struct State {
    std::mutex mutex;
    std::string code{kSourceLanguage};
    ActiveTexts texts;
    std::atomic<std::uint64_t> generation{0};
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void SetActiveLanguage(std::string_view code, std::shared_ptr<const Catalogue> catalogue) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.code = std::string(code);
        s.texts.catalogue = std::move(catalogue);
        s.texts.pseudo = code == kPseudoLanguage;
    }
    // Raised only after the new texts are stored, so whoever sees the new number also gets the new
    // texts.
    s.generation.fetch_add(1);
}

std::string ActiveLanguage() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.code;
}

std::uint64_t LanguageGeneration() {
    return state().generation.load();
}

ActiveTexts CurrentTexts() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.texts;
}

}  // namespace locale
