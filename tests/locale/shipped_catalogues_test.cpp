// The catalogues the game ships, read the way the game reads them: every translation drawn by the
// bundled text font without a missing letter, and the counted texts in each language's forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "language/game_language.h"
#include "locale/catalogue.h"
#include "locale/language.h"
#include "locale/lookup.h"
#include "locale/number_style.h"
#include "locale/pseudo.h"
#include "platform/sdl/display_list_renderer.h"
#include "platform/sdl/font_face.h"

namespace {

// Turns characters into a list for a failure message: {0xFC, 0x20BD} gives "U+00FC, U+20BD". The
// comma goes in only once `out` holds something, so an empty list gives an empty string.
std::string CodePoints(const std::vector<char32_t>& chars) {
    std::string out;
    for (const char32_t c : chars) {
        // Room enough for any 32-bit value: ", U+FFFFFFFF" is 12 characters and the terminator.
        char name[16];
        std::snprintf(name, sizeof name, "%sU+%04X", out.empty() ? "" : ", ", static_cast<unsigned>(c));
        out += name;
    }
    return out;
}

// The shipped catalogues, from the build's asset folder, made active one at a time.
class ShippedCatalogues : public testing::Test {
  protected:
    void SetUp() override {
        twofold::language::SetCatalogueFolder(std::string(TWOFOLD_ASSET_DIR) + "/locale");
    }
    // Folder and active language are set through free functions and outlive the fixture, so both
    // are put back; a test that ended in Russian would otherwise hand Russian to the next one.
    void TearDown() override {
        twofold::language::SetCatalogueFolder({});
        locale::SetActiveLanguage(locale::kSourceLanguage);
    }
    static std::vector<std::string> Translated() {
        std::vector<std::string> codes;
        for (const auto& l : twofold::language::OfferedLanguages())
            if (l.code != locale::kSourceLanguage) codes.emplace_back(l.code);
        return codes;
    }
};

TEST(CatalogueTest, ListsEveryTranslationWithItsContext) {
    locale::Catalogue c;
    c.Add("", "PLAY", {"SPIELEN"});
    c.Add("menu tab", "PLAY", {"SPIEL"});
    c.Add("", "+{count} coin!", {"+{count} Münze!", "+{count} Münzen!"});
    // Keyed by context and id together, so the two "PLAY" entries stay apart. The map also sorts
    // them, which keeps the order of the visits out of the comparison.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> seen;
    c.ForEach([&](std::string_view context, std::string_view id, const std::vector<std::string>& forms) {
        // A pair visited twice would leave the map looking right; only the failed insertion gives
        // it away.
        EXPECT_TRUE(seen.emplace(std::pair{std::string(context), std::string(id)}, forms).second) << id;
    });
    const decltype(seen) expected = {
        {{"", "PLAY"}, {"SPIELEN"}},
        {{"menu tab", "PLAY"}, {"SPIEL"}},
        {{"", "+{count} coin!"}, {"+{count} Münze!", "+{count} Münzen!"}},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ShippedCatalogues, TheBundledFontDrawsEveryLetterOfEveryTranslation) {
    const auto font = platform::FontFace::Open(platform::TextFontPath());
    ASSERT_NE(font, nullptr) << "is fonts-dejavu-core installed?";
    // The English sources in the pseudo-language too: its accents must be drawable as well.
    auto check = [&](const std::string& language, std::string_view id, const std::string& text) {
        // An empty form has no width and would fail the next check.
        if (text.empty()) return;
        EXPECT_GT(font->Render(text, 40).w, 0) << language << ": \"" << id << "\" draws nothing: " << text;
        // A width above zero does not prove the text whole: one missing letter among ten still
        // leaves something drawn, so the characters are asked for as well.
        const std::vector<char32_t> missing = font->MissingCharacters(text);
        EXPECT_TRUE(missing.empty()) << language << ": \"" << id << "\" -> \"" << text
                                     << "\": the font has no glyph for " << CodePoints(missing);
    };
    for (const std::string& code : Translated()) {
        // The steps below name no language and read the active one, so a failed switch ends the
        // test instead of checking other texts under this code.
        ASSERT_TRUE(twofold::language::UseLanguage(code)) << code << ": the catalogue was not read";
        check(code, "a grouped number", locale::LocalDigits("1,234,567.5"));
        const auto catalogue = locale::CurrentTexts().catalogue;
        ASSERT_NE(catalogue, nullptr) << code;
        // ForEach over a nearly empty catalogue would pass without checking anything; this floor
        // rules that out.
        EXPECT_GT(catalogue->size(), 200u) << code;
        catalogue->ForEach([&](std::string_view, std::string_view id, const std::vector<std::string>& forms) {
            for (const std::string& form : forms) check(code, id, form);
            check(std::string(locale::kPseudoLanguage), id, locale::Pseudo(id));
        });
    }
}

TEST_F(ShippedCatalogues, CountedTextsTakeEachLanguagesPluralForms) {
    struct Case {
        const char* language;
        std::int64_t count;
        const char* text;
    };
    // The counts sit where the plural rules part. French takes the singular for 0 where German
    // takes the plural. In Russian 21 goes with 1 and 24 with 3, yet 11 and 12 go with 5, so the
    // last digit alone does not decide.
    const Case cases[] = {
        {"de", 1, "+1 Münze!"},         {"de", 0, "+0 Münzen!"},      {"de", 5, "+5 Münzen!"},
        {"fr", 0, "+0 pièce\u202f!"},   {"fr", 1, "+1 pièce\u202f!"}, {"fr", 2, "+2 pièces\u202f!"},
        {"es", 1, "¡+1 moneda!"},       {"es", 50, "¡+50 monedas!"},  {"pt_BR", 1, "+1 moeda!"},
        {"pt_BR", 250, "+250 moedas!"}, {"ru", 1, "+1 монета!"},      {"ru", 21, "+21 монета!"},
        {"ru", 3, "+3 монеты!"},        {"ru", 24, "+24 монеты!"},    {"ru", 5, "+5 монет!"},
        {"ru", 11, "+11 монет!"},       {"ru", 12, "+12 монет!"},     {"ru", 250, "+250 монет!"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(twofold::language::UseLanguage(c.language)) << c.language;
        // The count does two jobs: it picks the form and replaces {count} in it.
        EXPECT_EQ(locale::TrN("+{count} coin!", "+{count} coins!", c.count), c.text)
            << c.language << " " << c.count;
    }
}

}  // namespace
