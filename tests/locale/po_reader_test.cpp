// The catalogue reader and the Plural-Forms evaluator: what translators' files hold, and what a
// damaged or hostile file must not do (crash, hang, or be half taken).
#include <gtest/gtest.h>

#include <string>

#include "locale/plural_expression.h"
#include "locale/po_reader.h"

namespace {

// Passes header strings to ParsePluralForms and whole catalogue texts to ReadPo, all built in
// memory. Both report refusal through a result that tests false and an error text, and ReadPo can
// also give warnings for a catalogue it accepts. CatalogueHeader supplies the opening entry for
// most of the reader's texts, and TranslationOf looks up single forms in what was read. This rule
// is shared by the evaluator test and the large reader test, so a change to it affects both.
constexpr const char* kRussianRule =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

std::string CatalogueHeader(const std::string& pluralForms) {
    return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Plural-Forms: " +
           pluralForms + "\\n\"\n\n";
}

// Gives nullptr both when the entry is absent and when it has no such form, which lets tests check
// that an entry was left out. The pointer refers to the string in the forms Find returned, not to
// a copy, so the catalogue must outlive it.
const std::string* TranslationOf(const locale::Catalogue& c, const char* context, const char* id,
                                 size_t form = 0) {
    const auto* forms = c.Find(context, id);
    return forms && form < forms->size() ? &(*forms)[form] : nullptr;
}

TEST(PluralFormsTest, RussianHasThreeForms) {
    std::string error;
    const auto forms = locale::ParsePluralForms(kRussianRule, error);
    ASSERT_TRUE(forms) << error;
    EXPECT_EQ(forms->count, 3u);
    struct Case {
        std::uint64_t n;
        unsigned long form;
    };
    // The teens are the hard part. 21 ends in 1 and 21%100 is not 11, so it takes form 0, but 11
    // and 111 fail that check and fall to form 2. 104 ends in 4 with 104%100 = 4, below 10, so it
    // takes form 1. 12 also ends in 2 to 4, but 12%100 is neither below 10 nor at least 20, so it
    // takes form 2.
    for (const Case c : {Case{1, 0},
                         {21, 0},
                         {101, 0},
                         {1001, 0},
                         {2, 1},
                         {3, 1},
                         {4, 1},
                         {22, 1},
                         {104, 1},
                         {0, 2},
                         {5, 2},
                         {11, 2},
                         {12, 2},
                         {14, 2},
                         {19, 2},
                         {100, 2},
                         {111, 2},
                         {112, 2}})
        EXPECT_EQ(forms->rule(c.n), c.form) << "n = " << c.n;
}

TEST(PluralFormsTest, OtherLanguagesRules) {
    struct Case {
        const char* header;
        std::uint64_t n;
        unsigned long form;
    };
    // Comparisons yield 0 or 1, and that number is the form index: n != 1 gives form 1 for zero.
    // In the precedence case 1+2*3-7 is 1+6-7 = 0, while working strictly left to right would give
    // 2. Dividing by zero is undefined in C++, so the evaluator has to test the divisor before it
    // divides.
    for (const Case& c : std::initializer_list<Case>{
             {"nplurals=2; plural=(n != 1);", 1, 0},
             {"nplurals=2; plural=(n != 1);", 0, 1},
             {"nplurals=2; plural=(n > 1);", 0, 0},  // French: zero is singular
             {"nplurals=2; plural=(n > 1);", 2, 1},
             {"nplurals=1; plural=0;", 7, 0},
             {"plural=n==1 ? 0 : 1; nplurals=2", 1, 0},              // either order, no final ";"
             {"nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;", 2, 1},  // right-associative ?:
             {"nplurals=2; plural=!(n==1);", 5, 1},
             {"nplurals=2; plural=n/0;", 5, 0},  // division by zero: form 0, no crash
             {"nplurals=2; plural=n%0;", 5, 0},
             {"nplurals=2; plural=1+2*3-7;", 5, 0},  // precedence
         }) {
        std::string error;
        const auto forms = locale::ParsePluralForms(c.header, error);
        ASSERT_TRUE(forms) << c.header << ": " << error;
        EXPECT_EQ(forms->rule(c.n), c.form) << c.header << " n = " << c.n;
    }
}

TEST(PluralFormsTest, RefusesDamagedHeaders) {
    // This expression and the chain below are well formed and are refused for their size alone. A
    // recursive parser goes deeper with each parenthesis, so a file could otherwise choose how
    // much stack is used.
    const std::string deep =
        "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";";
    std::string chain = "nplurals=2; plural=n";
    for (int i = 0; i < 2000; ++i) chain += "+n";
    // The literals are wrapped in std::string because a braced list in a range-for needs a single
    // element type. Among the cases, nplurals=0 leaves no form to choose, the long number does not
    // fit in 64 bits and must not wrap around, and the semicolon between the two fields is
    // required although the final one is not.
    for (const std::string& header :
         {std::string("nplurals=2;"), std::string("plural=n!=1;"), std::string("nplurals=0; plural=0;"),
          std::string("nplurals=x; plural=0;"), std::string("nplurals=99; plural=0;"),
          std::string("nplurals=2; plural=n !=;"), std::string("nplurals=2; plural=(n != 1;"),
          std::string("nplurals=2; plural=n ? 1;"), std::string("nplurals=2; plural=k;"),
          std::string("nplurals=2; plural=n = 1;"),
          std::string("nplurals=2; plural=99999999999999999999999;"), std::string("nplurals=2 plural=n;"),
          deep, chain}) {
        // Declared inside the loop so that a message left by an earlier header cannot satisfy the
        // check that this one gave an error.
        std::string error;
        EXPECT_FALSE(locale::ParsePluralForms(header, error)) << header.substr(0, 60);
        EXPECT_FALSE(error.empty()) << header.substr(0, 60);
    }
}

TEST(PoReaderTest, ReadsContextsPluralsEscapesAndContinuedStrings) {
    // The entry that starts with an empty msgid and continues as "Two " and "lines" is not a
    // header: the reader can tell only after joining the continued strings. Its translation ends
    // in a hex and an octal escape, \x41 for A and \102 for B. The \r after "Last" must not count
    // as text following the closing quote.
    const std::string po = "# a translator's comment\n" + CatalogueHeader(kRussianRule) +
                           "#: src/a.cpp\n"
                           "msgid \"Settings\"\n"
                           "msgstr \"Настройки\"\n\n"
                           "msgctxt \"button\"\n"
                           "msgid \"PLAY\"\n"
                           "msgstr \"ИГРАТЬ\"\n\n"
                           "msgctxt \"menu tab\"\n"
                           "msgid \"PLAY\"\n"
                           "msgstr \"ИГРА\"\n\n"
                           "msgid \"+{count} coin!\"\n"
                           "msgid_plural \"+{count} coins!\"\n"
                           "msgstr[0] \"+{count} монета!\"\n"
                           "msgstr[1] \"+{count} монеты!\"\n"
                           "msgstr[2] \"+{count} монет!\"\n\n"
                           "msgid \"\"\n"
                           "\"Two \"\n"
                           "\"lines\"\n"
                           "msgstr \"\"\n"
                           "\"Line\\none \\\"quoted\\\" \\\\ \\t\\x41\\102\"\n\n"
                           "#, fuzzy\n"
                           "msgid \"Unsure\"\n"
                           "msgstr \"A guess\"\n\n"
                           "#, c-format, fuzzy\n"
                           "msgid \"Also unsure\"\n"
                           "msgstr \"Another guess\"\n\n"
                           "msgid \"Not yet\"\n"
                           "msgstr \"\"\n\n"
                           "#~ msgid \"Gone\"\n"
                           "#~ msgstr \"Weg\"\n\n"
                           "msgid \"Last\"\r\n"
                           "msgstr \"Последний\"";  // CRLF and no final newline
    const locale::PoReadResult r = locale::ReadPo(po);
    ASSERT_TRUE(r.catalogue) << r.error;
    const locale::Catalogue& c = *r.catalogue;
    EXPECT_EQ(c.pluralForms(), 3u);
    EXPECT_EQ(*TranslationOf(c, "", "Settings"), "Настройки");
    EXPECT_EQ(*TranslationOf(c, "button", "PLAY"), "ИГРАТЬ");
    EXPECT_EQ(*TranslationOf(c, "menu tab", "PLAY"), "ИГРА");
    EXPECT_EQ(TranslationOf(c, "", "PLAY"), nullptr);
    EXPECT_EQ(*TranslationOf(c, "", "+{count} coin!", 2), "+{count} монет!");
    EXPECT_EQ(c.PluralFormOf(21), 0u);
    EXPECT_EQ(*TranslationOf(c, "", "Two lines"), "Line\none \"quoted\" \\ \tAB");
    EXPECT_EQ(TranslationOf(c, "", "Unsure"), nullptr);
    EXPECT_EQ(TranslationOf(c, "", "Also unsure"), nullptr);
    EXPECT_EQ(TranslationOf(c, "", "Not yet"), nullptr);
    EXPECT_EQ(TranslationOf(c, "", "Gone"), nullptr);
    EXPECT_EQ(*TranslationOf(c, "", "Last"), "Последний");
    // The six are Settings, the two PLAY entries, the coin entry, "Two lines" and Last. A plural
    // entry counts once, and the header, fuzzy, untranslated and #~ entries are not counted.
    EXPECT_EQ(c.size(), 6u);
    EXPECT_TRUE(r.warnings.empty());
}

TEST(PoReaderTest, RefusesDamagedCataloguesWithTheLine) {
    struct Case {
        std::string text;
        const char* says;
    };
    const std::string h = CatalogueHeader("nplurals=2; plural=(n != 1);");
    // Most cases add one defect after a valid header, so the error can come only from that defect.
    // In the UTF-8 case, \xC3 opens a two-byte sequence but \x28 is no continuation byte. The last
    // case is one long comment, acceptable except for being a byte over the limit.
    for (const Case& c : std::initializer_list<Case>{
             {h + "msgid \"a\"\nmsgstr \"b", "line 7"},  // unclosed quote
             {h + "msgid \"a\"\nmsgstr \"b\\q\"\n", "unknown escape"},
             {h + "msgid \"a\"\n", "msgid without msgstr"},
             {h + "msgstr \"b\"\n", "msgstr without a msgid"},
             {h + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"\n", "msgstr[0]"},
             {h + "msgid \"a\"\nmsgstr[0] \"b\"\n", "without msgid_plural"},
             {h + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"\n", "out of order"},
             {"\"floating\"\n" + h, "continues nothing"},
             {h + "msgid \"a\"\nmsgstr \"b\"\nmsgtext \"c\"\n", "unknown keyword"},
             {h + "msgid \"a\" \"b\"\nmsgstr \"c\"\n", "quote inside"},
             {CatalogueHeader("nplurals=2; plural=n ?"), "Plural-Forms"},
             {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", "UTF-8"},
             {h + "msgid \"a\"\nmsgstr \"\xC3\x28\"\n", "not UTF-8"},
             {std::string(locale::kMaxCatalogueBytes + 1, '#'), "4 MB"},
         }) {
        const locale::PoReadResult r = locale::ReadPo(c.text);
        // Entries read before the defect are not handed over: the whole catalogue is refused.
        EXPECT_FALSE(r.catalogue) << c.says;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

TEST(PoReaderTest, AFileWithoutHeaderReadsWithEnglishPlurals) {
    const locale::PoReadResult r =
        locale::ReadPo("msgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"eins\"\nmsgstr[1] \"viele\"\n");
    ASSERT_TRUE(r.catalogue) << r.error;
    // With no Plural-Forms to follow, one takes form 0 and other counts form 1, matching the two
    // msgstr lines. A missing header brings a warning, not a refusal.
    EXPECT_EQ(r.catalogue->PluralFormOf(1), 0u);
    EXPECT_EQ(r.catalogue->PluralFormOf(3), 1u);
    EXPECT_FALSE(r.warnings.empty());
}

}  // namespace
