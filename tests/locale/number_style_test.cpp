// Numbers as each language writes them, and a number on screen written again when the language
// changes while its English form stays what dumps and logs keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "locale/language.h"
#include "locale/lookup.h"
#include "locale/message.h"
#include "locale/number_style.h"

namespace {

// Exercises number formatting through the active language, which is state shared by the whole
// process: a test sets it with SetActiveLanguage and then reads LocalDigits or Message::Translate.
// TearDown puts the source language back even after a failed expectation, so a test may leave
// another language active. Inputs are written with English marks, a comma between groups and a
// point before decimals, and the expected texts show the marks changed.
class NumberStyleTest : public ::testing::Test {
  protected:
    void TearDown() override { locale::SetActiveLanguage(locale::kSourceLanguage); }
};

TEST_F(NumberStyleTest, EachLanguageGroupsDigitsItsOwnWay) {
    struct Case {
        const char* language;
        const char* english;
        const char* shown;
    };
    // In "-12,345.5" the Russian row needs both marks changed. Turning the point into a comma
    // first and then replacing commas would also replace the new decimal comma, so the order of
    // the two changes matters.
    const Case cases[] = {
        {"en", "2,048", "2,048"},
        {"en", "1,234,567", "1,234,567"},
        {"qps", "1,234,567", "1,234,567"},
        {"de", "2,048", "2.048"},
        {"de", "1,234,567", "1.234.567"},
        {"de", "1.5", "1,5"},
        {"es", "2,048", "2.048"},
        {"pt_BR", "1,234,567", "1.234.567"},
        {"fr", "2,048", "2\u00A0048"},
        {"ru", "1,234,567", "1\u00A0234\u00A0567"},
        {"ru", "-12,345.5", "-12\u00A0345,5"},
        {"xx", "2,048", "2,048"},  // a language without a row writes English's marks
        // Only marks between digits: the text around the number stays.
        {"de", "x2, 4.", "x2, 4."},
        {"de", "512", "512"},
    };
    for (const Case& c : cases) {
        locale::SetActiveLanguage(c.language);
        EXPECT_EQ(locale::LocalDigits(c.english), c.shown) << c.language << " " << c.english;
    }
}

TEST_F(NumberStyleTest, IntegersAreGroupedInThrees) {
    EXPECT_EQ(locale::GroupedInteger(0), "0");
    EXPECT_EQ(locale::GroupedInteger(999), "999");
    EXPECT_EQ(locale::GroupedInteger(1000), "1,000");
    EXPECT_EQ(locale::GroupedInteger(-1234567), "-1,234,567");
    // The magnitude of INT64_MIN is one more than INT64_MAX, so negating it as an int64_t would
    // overflow. The sign has to be handled without that step.
    EXPECT_EQ(locale::GroupedInteger(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST_F(NumberStyleTest, ANumberMessageFollowsTheActiveLanguageAndStaysEnglishForDumps) {
    auto german = std::make_shared<locale::Catalogue>();
    german->Add("", "Best: {score}", {"Rekord: {score}"});
    const locale::Message number = locale::Number("2,048");
    // Both messages are built while English is active and keep their values in English form.
    // WithNumber marks the value for rewriting at each Translate, while With does not.
    const locale::Message best = locale::Msg("Best: {score}").WithNumber("score", "1,234,567");
    const locale::Message plain = locale::Msg("Best: {score}").With("score", "1,234");

    EXPECT_EQ(number.Translate(), "2,048");
    EXPECT_TRUE(number.verbatim());
    locale::SetActiveLanguage("de", german);
    EXPECT_EQ(number.Translate(), "2.048");
    EXPECT_EQ(best.Translate(), "Rekord: 1.234.567");
    EXPECT_EQ(plain.Translate(), "Rekord: 1,234") << "a value not said to be a number stays as given";
    EXPECT_EQ(number.English(), "2,048");
    EXPECT_EQ(best.English(), "Best: 1,234,567");
    // No catalogue comes with this switch, yet the marks still change: they depend on the language
    // code, not on translations.
    locale::SetActiveLanguage("fr");
    EXPECT_EQ(number.Translate(), "2\u00A0048");
}

}  // namespace
