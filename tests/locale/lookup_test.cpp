// The one lookup: English as the source, a catalogue's translations with context and plurals,
// placeholders filled after the lookup, and the pseudo-language.
#include <gtest/gtest.h>

#include <memory>

#include "locale/language.h"
#include "locale/lookup.h"
#include "locale/pseudo.h"

namespace {

using locale::Msg;
using locale::MsgC;
using locale::MsgN;

// Every test leaves English active, as the other tests expect.
class LookupTest : public ::testing::Test {
  protected:
    void SetUp() override { locale::SetActiveLanguage(locale::kSourceLanguage); }
    void TearDown() override { locale::SetActiveLanguage(locale::kSourceLanguage); }

    // German with its two plural forms, one ambiguous word in two contexts.
    static std::shared_ptr<locale::Catalogue> German() {
        auto c = std::make_shared<locale::Catalogue>();
        c->Add("", "Settings", {"Einstellungen"});
        c->Add("button", "Play", {"Spielen"});
        c->Add("tab", "Play", {"Spiel"});
        c->Add("", "{count} coin", {"{count} Münze", "{count} Münzen"});
        c->Add("", "Best: {score}", {"Rekord: {score}"});
        c->Add("", "Untranslated", {""});
        return c;
    }
};

TEST_F(LookupTest, EnglishIsTheSourceText) {
    EXPECT_EQ(locale::Tr("Settings"), "Settings");
    EXPECT_EQ(locale::TrC("button", "Play"), "Play");
    EXPECT_EQ(locale::TrN("{count} coin", "{count} coins", 1), "1 coin");
    EXPECT_EQ(locale::TrN("{count} coin", "{count} coins", 0), "0 coins");
    EXPECT_EQ(locale::TrN("{count} coin", "{count} coins", 5), "5 coins");
    EXPECT_EQ(locale::TrN("Watch a video", "Watch {count} videos", 2), "Watch 2 videos");
    EXPECT_EQ(locale::TrN("Watch a video", "Watch {count} videos", 1), "Watch a video");
    EXPECT_EQ(locale::TrFill("Best: {score}", {{"score", "1,024"}}), "Best: 1,024");
}

TEST_F(LookupTest, ACatalogueTranslatesByContextAndCount) {
    locale::SetActiveLanguage("de", German());
    EXPECT_EQ(locale::ActiveLanguage(), "de");
    EXPECT_EQ(locale::Tr("Settings"), "Einstellungen");
    EXPECT_EQ(locale::TrC("button", "Play"), "Spielen");
    EXPECT_EQ(locale::TrC("tab", "Play"), "Spiel");
    // No entry without a context: the English text, never another context's translation.
    EXPECT_EQ(locale::Tr("Play"), "Play");
    EXPECT_EQ(locale::TrN("{count} coin", "{count} coins", 1), "1 Münze");
    EXPECT_EQ(locale::TrN("{count} coin", "{count} coins", 7), "7 Münzen");
    EXPECT_EQ(locale::TrN("{count} coin", "{count} coins", -1), "-1 Münze");
    EXPECT_EQ(locale::TrFill("Best: {score}", {{"score", "12"}}), "Rekord: 12");
    // Missing and empty translations read in English.
    EXPECT_EQ(locale::Tr("Not in the catalogue"), "Not in the catalogue");
    EXPECT_EQ(locale::Tr("Untranslated"), "Untranslated");
}

TEST_F(LookupTest, AMessageTranslatesAgainInTheActiveLanguage) {
    const locale::Message coins = MsgN("{count} coin", "{count} coins", 3);
    const locale::Message best = Msg("Best: {score}").With("score", "2K");
    EXPECT_EQ(coins.Translate(), "3 coins");
    EXPECT_EQ(best.Translate(), "Best: 2K");
    locale::SetActiveLanguage("de", German());
    EXPECT_EQ(coins.Translate(), "3 Münzen");
    EXPECT_EQ(best.Translate(), "Rekord: 2K");
    EXPECT_EQ(MsgC("tab", "Play").Translate(), "Spiel");
    // A value given for {count} (a formatted number) wins over the bare count.
    EXPECT_EQ(MsgN("{count} coin", "{count} coins", 1500).With("count", "1,500").Translate(), "1,500 Münzen");
    EXPECT_TRUE(locale::Message().Translate().empty());
}

TEST_F(LookupTest, ChangingTheLanguageRaisesTheGeneration) {
    const auto before = locale::LanguageGeneration();
    locale::SetActiveLanguage("de", German());
    EXPECT_GT(locale::LanguageGeneration(), before);
}

TEST(PlaceholderTest, FillsOnlyNamedPlaceholders) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const std::vector<locale::Placeholder> values = {{"a", "1"}, {"b", "{a}"}};
    for (const Case& c : std::initializer_list<Case>{
             {"{a} and {b}", "1 and {a}"},  // a value is not filled again
             {"{a}{a}", "11"},
             {"{c} stays", "{c} stays"},
             {"{ a }", "{ a }"},
             {"open { and {a}", "open { and 1"},
             {"unclosed {a", "unclosed {a"},
             {"}{a}{", "}1{"},
             {"", ""},
         })
        EXPECT_EQ(locale::FillPlaceholders(c.pattern, values), c.expected) << c.pattern;
}

// Code points of a UTF-8 text.
size_t Letters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(PseudoTest, LengthensAccentsAndKeepsPlaceholders) {
    EXPECT_EQ(locale::Pseudo(""), "");
    for (const std::string english : {"Settings", "Watch a video to get it free", "Not enough coins!", "OK",
                                      "The purchase did not go through."}) {
        const std::string pseudo = locale::Pseudo(english);
        const double ratio = static_cast<double>(Letters(pseudo)) / static_cast<double>(english.size());
        if (english.size() >= 8) {
            EXPECT_NEAR(ratio, 1.4, 0.1) << pseudo;
        }
        EXPECT_EQ(pseudo.front(), '[');
        EXPECT_EQ(pseudo.back(), ']');
        for (char c : english) {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                EXPECT_EQ(pseudo.find(c), std::string::npos) << pseudo;
            }
        }
    }
    EXPECT_EQ(locale::Pseudo("Play"), "[Ƥļàý]");
    const std::string counted = locale::Pseudo("{count} coins, best {score}");
    EXPECT_NE(counted.find("{count}"), std::string::npos) << counted;
    EXPECT_NE(counted.find("{score}"), std::string::npos) << counted;
    // Placeholders do not count toward the length, and their names are not accented.
    EXPECT_EQ(locale::FillPlaceholders(counted, {{"count", "5"}, {"score", "9"}}).find('{'),
              std::string::npos);
    // Text that is not ASCII passes through unchanged.
    EXPECT_NE(locale::Pseudo("Français").find("ç"), std::string::npos);
}

TEST_F(LookupTest, ThePseudoLanguageTransformsEveryLookup) {
    locale::SetActiveLanguage(locale::kPseudoLanguage);
    EXPECT_EQ(locale::Tr("Play"), locale::Pseudo("Play"));
    // The values filled in stay as they are.
    EXPECT_EQ(locale::TrN("{count} coin", "{count} coins", 5),
              locale::FillPlaceholders(locale::Pseudo("{count} coins"), {{"count", "5"}}));
    EXPECT_EQ(Msg("Best: {score}").With("score", "Max").Translate(),
              locale::FillPlaceholders(locale::Pseudo("Best: {score}"), {{"score", "Max"}}));
}

}  // namespace
