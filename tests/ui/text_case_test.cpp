// Titles in capitals for every shipped language, without breaking the UTF-8 around them.
#include <gtest/gtest.h>

#include <string>

#include "ui/widgets/ui_text_case.h"

namespace {

using twofold::Kelvor::UI::ToUpperCase;

// Besides plain letters, the cases hold those that don't map one to one in bytes: ß becomes two
// letters, and ı shrinks from two bytes to one.
TEST(TextCase, CapitalisesTheLettersOfEveryShippedLanguage) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Daily reward", "DAILY REWARD"},
        {"Récompense du jour", "RÉCOMPENSE DU JOUR"},
        {"Nächstes Ziel", "NÄCHSTES ZIEL"},
        {"Straße", "STRASSE"},
        {"Misión diaria, ¡ñandú!", "MISIÓN DIARIA, ¡ÑANDÚ!"},
        {"Missões diárias à venda", "MISSÕES DIÁRIAS À VENDA"},
        {"cœur, ÿ, ł, ź, ı", "CŒUR, Ÿ, Ł, Ź, I"},
        {"Ежедневная награда, ёж", "ЕЖЕДНЕВНАЯ НАГРАДА, ЁЖ"},
        {"x2 \u00b7 \u2190 \u2192 \xF0\x9F\x9F\xA5", "X2 \u00b7 \u2190 \u2192 \xF0\x9F\x9F\xA5"},
        {"÷ µ", "÷ µ"},
        {"", ""},
    };
    // Prints the input on failure, which names the broken case.
    for (const Case& c : cases) EXPECT_EQ(ToUpperCase(c.in), c.out) << c.in;
}

TEST(TextCase, CopiesBytesThatAreNotUtf8AsTheyAre) {
    // 0xC3 opens a two-byte letter but 0xFF can't continue it, and 0xD0 opens one right at the
    // end, with no byte after it to read.
    const std::string broken = std::string("ab\xC3") + "\xFF" + "\xD0";
    EXPECT_EQ(ToUpperCase(broken), std::string("AB\xC3") + "\xFF" + "\xD0");
}

}  // namespace
