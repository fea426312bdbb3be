// Which language a start chooses: the command line, the stored choice, the system's locale, and
// English when nothing fits or a catalogue cannot be read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "language/game_language.h"
#include "locale/language.h"
#include "locale/lookup.h"
#include "support/temp_dir.h"

namespace {

using twofold::language::MatchLanguage;

// Sets locale variables for one test and puts the old values back.
class LocaleEnvironment {
  public:
    LocaleEnvironment(std::map<std::string, std::string> values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            auto it = values.find(name);
            if (it != values.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(LanguageChoiceTest, TheSystemsLocaleNamesTheLanguage) {
    const std::vector<std::string> available{"en", "de", "fr", "pt_BR", "ru"};
    struct Case {
        std::vector<std::string> wanted;
        const char* chosen;
    };
    for (const Case& c : std::initializer_list<Case>{
             {{"de_DE.UTF-8"}, "de"},
             {{"de_AT@euro"}, "de"},
             {{"pt_BR.UTF-8"}, "pt_BR"},
             {{"pt_PT.UTF-8"}, ""},  // Portugal's Portuguese is not Brazil's
             {{"pt-BR"}, "pt_BR"},   // a browser's form
             {{"ru-RU", "en-US"}, "ru"},
             {{"sv_SE", "fr_CA"}, "fr"},  // the first of the list there is a catalogue for
             {{"en_GB.UTF-8"}, "en"},
             {{"ja_JP"}, ""},
             {{}, ""},
         })
        EXPECT_EQ(MatchLanguage(c.wanted, available), c.chosen) << (c.wanted.empty() ? "" : c.wanted[0]);
    EXPECT_EQ(MatchLanguage({"pt_PT"}, {"en", "pt"}), "pt");
}

TEST(LanguageChoiceTest, ReadsLanguageThenTheFirstLocaleVariable) {
    using Env = std::map<std::string, std::string>;
    using List = std::vector<std::string>;
    {
        LocaleEnvironment env(Env{{"LANG", "de_DE.UTF-8"}});
        EXPECT_EQ(twofold::language::SystemLanguages(), List{"de_DE.UTF-8"});
    }
    {
        LocaleEnvironment env(Env{{"LANGUAGE", "fr:de"}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "es_ES"}});
        EXPECT_EQ(twofold::language::SystemLanguages(), (List{"fr", "de", "ru_RU.UTF-8"}));
    }
    {
        LocaleEnvironment env(Env{{"LC_ALL", "pt_BR.UTF-8"}, {"LANG", "de_DE"}});
        EXPECT_EQ(twofold::language::SystemLanguages(), List{"pt_BR.UTF-8"});
    }
    {
        // The C locale asks for the program's own texts; LANGUAGE is not read with it.
        LocaleEnvironment env(Env{{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}});
        EXPECT_TRUE(twofold::language::SystemLanguages().empty());
    }
    {
        LocaleEnvironment env(Env{});
        EXPECT_TRUE(twofold::language::SystemLanguages().empty());
    }
}

class LanguageFolderTest : public ::testing::Test {
  protected:
    test_support::TempDir folder{"twofold-language"};

    void SetUp() override {
        engine::PlayerPrefs::Open((folder.path() / "prefs.json").string());
        twofold::language::SetCatalogueFolder(folder.path().string());
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        twofold::language::SetCatalogueFolder({});
        locale::SetActiveLanguage(locale::kSourceLanguage);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder.path() / name, std::ios::binary) << text;
    }
};

TEST_F(LanguageFolderTest, StartsInTheStoredChoiceElseTheSystemsElseEnglish) {
    Write("de.po", "msgid \"Settings\"\nmsgstr \"Einstellungen\"\n");
    Write("fr.po", "msgid \"Settings\"\nmsgstr \"Réglages\"\n");
    twofold::language::ChooseStartLanguage("", {"de_DE.UTF-8"});
    EXPECT_EQ(locale::ActiveLanguage(), "de");
    EXPECT_EQ(locale::Tr("Settings"), "Einstellungen");
    twofold::language::ChooseStartLanguage("", {"ja_JP"});
    EXPECT_EQ(locale::ActiveLanguage(), "en");

    twofold::language::PickLanguage("fr");
    EXPECT_EQ(engine::PlayerPrefs::GetString(twofold::language::kLanguagePref), "fr");
    twofold::language::ChooseStartLanguage("", {"de_DE.UTF-8"});
    EXPECT_EQ(locale::ActiveLanguage(), "fr");
    // The command line wins for its run and stores nothing.
    twofold::language::ChooseStartLanguage("qps", {"de_DE.UTF-8"});
    EXPECT_EQ(locale::ActiveLanguage(), "qps");
    EXPECT_EQ(engine::PlayerPrefs::GetString(twofold::language::kLanguagePref), "fr");
}

TEST_F(LanguageFolderTest, ADamagedOrMissingCatalogueLeavesEnglish) {
    Write("de.po", "msgid \"Settings\"\nmsgstr \"Einstellungen\n");
    EXPECT_FALSE(twofold::language::UseLanguage("de"));
    EXPECT_EQ(locale::ActiveLanguage(), "en");
    EXPECT_EQ(locale::Tr("Settings"), "Settings");
    EXPECT_FALSE(twofold::language::UseLanguage("ru"));
    // A code is a file name in the folder, never a path.
    Write("x.po", "msgid \"Settings\"\nmsgstr \"X\"\n");
    EXPECT_FALSE(twofold::language::UseLanguage("../" + folder.path().filename().string() + "/x"));
    // A picked language that cannot be read is not kept.
    twofold::language::PickLanguage("de");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(twofold::language::kLanguagePref));
}

}  // namespace
