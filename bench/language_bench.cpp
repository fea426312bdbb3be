// The texts' cost: one lookup (English, a catalogue, the pseudo-language) and a language change of
// the whole game scene (every text filled again), which the settings' picker does in one frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "engine/app/application.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_source.h"
#include "locale/language.h"
#include "locale/lookup.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;

// A catalogue the size of the game's (some 230 entries).
std::shared_ptr<locale::Catalogue> SizedCatalogue() {
    auto c = std::make_shared<locale::Catalogue>();
    // The keys run from 0 to 229, so the text looked up in BM_Lookup, number 117, is among them.
    for (int i = 0; i < 230; ++i)
        c->Add("", "Text number " + std::to_string(i), {"Text Nummer " + std::to_string(i)});
    c->Add("", "{count} coin", {"{count} Münze", "{count} Münzen"});
    return c;
}

// The argument picks the language: 0 is English, 1 German and 2 the pseudo-language. Only German
// gets a catalogue.
void BM_Lookup(benchmark::State& state) {
    const char* language[] = {"en", "de", "qps"};
    locale::SetActiveLanguage(language[state.range(0)], state.range(0) == 1 ? SizedCatalogue() : nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(locale::Tr("Text number 117"));
    state.SetLabel(language[state.range(0)]);
    // The active language outlives this function, so it is put back for the benchmarks that run
    // afterwards.
    locale::SetActiveLanguage(locale::kSourceLanguage);
}
BENCHMARK(BM_Lookup)->DenseRange(0, 2);

void BM_CountedLookupWithPlaceholder(benchmark::State& state) {
    locale::SetActiveLanguage("de", SizedCatalogue());
    std::int64_t n = 0;
    // The increment comes before the remainder, so the counts run 1, 2 and so on to 9, then 0, and
    // start over. One call in ten asks for a count of 1.
    for (auto _ : state) benchmark::DoNotOptimize(locale::TrN("{count} coin", "{count} coins", ++n % 10));
    locale::SetActiveLanguage(locale::kSourceLanguage);
}
BENCHMARK(BM_CountedLookupWithPlaceholder);

// Every text of the game (menu, every screen, popups) filled again, as a language change does.
void BM_LanguageChangeOfTheWholeScene(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "twofold-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on pattern holds the path of the
    // new folder.
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Application::SetPersistentDataPath(pattern);
    engine::PlayerPrefs::Open(pattern + "/prefs.json");
    engine::Audio::SetResourceFolder(std::string(TWOFOLD_BINARY_DIR) + "/assets");
    app::SceneSettings settings;
    settings.assetDir = std::string(TWOFOLD_BINARY_DIR) + "/assets";
    auto host = std::make_unique<app::HeadlessHost>();
    app::BuildGameScene(host->scene(), settings);
    host->Step();
    // Counts the texts that are not empty, for the counter reported beside the time; each
    // comparison adds 0 or 1.
    size_t texts = 0;
    for (engine::Text* t : host->scene().FindObjectsOfType<engine::Text>(true))
        texts += !t->message().empty();
    bool pseudo = false;
    for (auto _ : state) {
        // Flipped on each pass, so every iteration is a real change of language, the first one to
        // the pseudo-language. The time covers both the switch and the refilling of the texts.
        pseudo = !pseudo;
        locale::SetActiveLanguage(pseudo ? locale::kPseudoLanguage : locale::kSourceLanguage);
        engine::RetranslateScene(host->scene());
    }
    state.counters["texts"] = static_cast<double>(texts);
    locale::SetActiveLanguage(locale::kSourceLanguage);
    // The host goes first, while the preferences are still open; they are closed before the folder
    // that holds their file is removed.
    host->Shutdown();
    host.reset();
    engine::PlayerPrefs::Close();
    // With an error code passed in, a failed removal is ignored instead of throwing.
    std::error_code ec;
    fs::remove_all(pattern, ec);
}
BENCHMARK(BM_LanguageChangeOfTheWholeScene)->Unit(benchmark::kMicrosecond);

}  // namespace
