// The game on a German system: German from the first frame, and the settings' language row
// translating the open screen again at once (with the shipped German catalogue).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"
#include "language/game_language.h"
#include "locale/language.h"
#include "locale/number_style.h"
#include "locale/po_reader.h"
#include "support/game_scripts.h"
#include "support/headless_game.h"

namespace {

// The shipped German catalogue's translation of a text, read on its own: what the screens must
// show, whatever the translators' wording.
std::string German(const char* context, const char* id) {
    std::ifstream in(std::string(TWOFOLD_BINARY_DIR) + "/assets/locale/de.po", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const locale::PoReadResult read = locale::ReadPo(text);
    const auto* forms = read.catalogue ? read.catalogue->Find(context, id) : nullptr;
    return forms ? forms->front() : "(no German for " + std::string(id) + ")";
}

class LanguageBehaviourTest : public test_support::HeadlessGameTest {
  protected:
    std::map<std::string, std::optional<std::string>> savedEnvironment;

    void SetUp() override {
        HeadlessGameTest::SetUp();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            savedEnvironment[name] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(name);
        }
        setenv("LANG", "de_DE.UTF-8", 1);
        // As the program does at start.
        settings.systemLanguages = twofold::language::SystemLanguages();
    }
    void TearDown() override {
        HeadlessGameTest::TearDown();
        locale::SetActiveLanguage(locale::kSourceLanguage);
        for (const auto& [name, value] : savedEnvironment)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

    // The text on screen `screen` ("UIPopup-Setting") whose path of names ends in `path`.
    std::string TextOf(const std::string& screen, const std::string& path) {
        const std::string tail = "/" + path;
        for (engine::Text* text : host->scene().FindObjectsOfType<engine::Text>(true)) {
            std::string names;
            for (const engine::GameObject* go = text->gameObject(); go; go = go->parent())
                names = "/" + go->name() + names;
            if (names.find("/" + screen + "/") != std::string::npos && names.size() >= tail.size() &&
                names.compare(names.size() - tail.size(), tail.size(), tail) == 0)
                return text->text;
        }
        ADD_FAILURE() << "no text " << path << " on " << screen;
        return {};
    }
};

TEST_F(LanguageBehaviourTest, AGermanSystemSeesGermanFromTheFirstFrame) {
    Launch();
    Play("wait 0.02");  // one frame
    EXPECT_EQ(TextOf("UIScene-Main", "best/bestCaption"), German("", "BEST BLOCK"));
    EXPECT_EQ(TextOf("UIScene-Main", "tapTopPlay/label"), German("button", "PLAY"));
}

TEST_F(LanguageBehaviourTest, TheSettingsSwitchTheOpenScreenAtOnceAndKeepTheChoice) {
    StartAt("2027-01-31T10:00:00");
    Play("press settingButton\nwait 0.6");
    const std::string title = "panel/title";
    EXPECT_EQ(TextOf("UIPopup-Setting", title), locale::UpperCase(German("", "Settings")));
    EXPECT_EQ(TextOf("UIPopup-Setting", "btn_soundRow/label"), German("", "SOUND"));
    EXPECT_EQ(TextOf("UIPopup-Setting", "languageRow/languageName"), "Deutsch");

    // Back to English: the open popup and the menu behind it change in the same frame.
    Play("press languagePreviousButton");
    EXPECT_EQ(TextOf("UIPopup-Setting", title), "SETTINGS");
    EXPECT_EQ(TextOf("UIPopup-Setting", "btn_soundRow/label"), "SOUND");
    EXPECT_EQ(TextOf("UIPopup-Setting", "languageRow/languageName"), "English");
    EXPECT_EQ(TextOf("UIScene-Main", "best/bestCaption"), "BEST BLOCK");
    EXPECT_EQ(Dump()["prefs"]["language"], "en");

    Play("press languageNextButton");
    EXPECT_EQ(TextOf("UIPopup-Setting", title), locale::UpperCase(German("", "Settings")));
    EXPECT_EQ(Dump()["prefs"]["language"], "de");

    // The stored choice wins over the system's at the next start.
    Play("press languagePreviousButton");
    setenv("LANG", "de_DE.UTF-8", 1);
    RestartAt("2027-01-31T10:05:00");
    EXPECT_EQ(TextOf("UIScene-Main", "best/bestCaption"), "BEST BLOCK");
}

// The HUD writes its numbers as German does, the dump's hud shows what the HUD shows, and a
// language change writes them again in the next frame.
TEST_F(LanguageBehaviourTest, TheHudsNumbersFollowTheLanguage) {
    StartAt("2027-01-31T10:00:00");
    Play(test_support::kIntoPlayFromTwo);
    Play("place 0 0 1024\nqueue 1024\nshoot 0\nwait 2");
    const std::string score = Dump()["score"];
    ASSERT_GE(std::stoll(score), 2048);
    const std::string english = locale::GroupedInteger(std::stoll(score));
    std::string german = english;
    std::replace(german.begin(), german.end(), ',', '.');
    EXPECT_EQ(Dump()["hud"]["score"], german);

    ASSERT_TRUE(twofold::language::UseLanguage("en"));
    Play("wait 0.02");  // one frame
    EXPECT_EQ(Dump()["hud"]["score"], english);
}

// Under the pseudo-language every ASCII letter of a looked-up text is accented: a visible text
// with a run of plain letters did not go through the lookup, unless it is declared the same in
// every language (the game's name). Block labels hold one or two letters ("16K", "2aa").
std::vector<std::string> PlainTexts(engine::Scene& scene) {
    std::vector<std::string> out;
    for (engine::Text* t : scene.FindObjectsOfType<engine::Text>()) {
        if (t->font != engine::FontKind::Text || t->message().verbatim()) continue;
        int run = 0, longest = 0;
        for (char c : t->text) {
            run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= 3) out.push_back(t->gameObject()->name() + ": " + t->text);
    }
    return out;
}

TEST_F(LanguageBehaviourTest, EveryScreensTextGoesThroughTheLookup) {
    settings.language = "qps";
    StartAt("2027-01-31T10:00:00");
    using List = std::vector<std::string>;
    EXPECT_EQ(PlainTexts(host->scene()), List{}) << "Main";
    for (const char* screen : {"Setting", "Shop", "DailyQuest", "DailyReward", "Statistics", "Achievements",
                               "DailyChallenge", "Themes", "VideoReward", "Gameplay", "Pause", "StartBlock",
                               "NextBlock", "NewQueueBlock", "WaitGameOver", "Gameover", "Rate", "Promote"}) {
        Play(std::string("admin screen ") + screen + "\nwait 0.6");
        EXPECT_EQ(PlainTexts(host->scene()), List{}) << screen;
    }
    // A game in play with a toast, the guide's texts and the rating sheet come from elsewhere.
    Play(
        "admin screen Main\nwait 0.6\npress tapTopPlay\nuntil screen StartBlock 3\nwait 0.3\npress "
        "playButton\n"
        "until ingame Ready 3\nshoot 2\nuntil idle 5\npress pauseButton\nwait 0.6");
    EXPECT_EQ(PlainTexts(host->scene()), List{}) << "in play";
}

}  // namespace
