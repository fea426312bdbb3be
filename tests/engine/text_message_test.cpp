// A Text keeps its message, so a language change fills every text on screen again at once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"
#include "locale/language.h"
#include "scene_fixture.h"

namespace {

// The active language is shared by the whole process rather than owned by the scene, so it is set
// to the source language before each test and put back afterwards. Without that, a test that ends
// in German would change what later tests read.
class TextMessageTest : public engine_test::SceneTest {
  protected:
    void SetUp() override { locale::SetActiveLanguage(locale::kSourceLanguage); }
    void TearDown() override { locale::SetActiveLanguage(locale::kSourceLanguage); }

    // Entries are looked up by the source text, the singular one for a counted message. The forms
    // are listed singular first, so a count of 4 takes the second and gives "4 Münzen".
    static std::shared_ptr<locale::Catalogue> German() {
        auto c = std::make_shared<locale::Catalogue>();
        c->Add("", "Settings", {"Einstellungen"});
        c->Add("", "{count} coin", {"{count} Münze", "{count} Münzen"});
        return c;
    }

    engine::Text* AddText(engine::GameObject* parent) {
        return engine::GameObject::CreateUI("text", parent->transform())->AddComponent<engine::Text>();
    }
};

TEST_F(TextMessageTest, ALanguageChangeFillsEveryTextAgainByTheNextFrame) {
    auto* canvasObject = engine::GameObject::CreateUI("canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Text* title = AddText(canvasObject);
    engine::Text* coins = AddText(canvasObject);
    engine::Text* score = AddText(canvasObject);
    engine::Text* hidden = AddText(canvasObject);
    // Switched off before it gets its message, so the later checks show that an inactive text
    // under an active canvas is refilled too.
    hidden->gameObject()->SetActive(false);
    title->SetMessage(locale::Msg("Settings"));
    coins->SetMessage(locale::MsgN("{count} coin", "{count} coins", 4));
    hidden->SetMessage(locale::Msg("Settings"));
    score->text = "1024";  // a number the code writes itself
    engine::Text* best = AddText(canvasObject);
    // A number set as a message is formatted again for each language: "1,024" becomes "1.024" in
    // German. The plain string in score has no message behind it and stays as written.
    best->SetMessage(locale::Number("1,024"));
    Step();
    EXPECT_EQ(title->text, "Settings");
    EXPECT_EQ(coins->text, "4 coins");

    locale::SetActiveLanguage("de", German());
    // The switch alone is not relied on to change the texts; the next frame refills them.
    Step();
    EXPECT_EQ(title->text, "Einstellungen");
    EXPECT_EQ(coins->text, "4 Münzen");
    EXPECT_EQ(hidden->text, "Einstellungen");
    EXPECT_EQ(score->text, "1024");
    EXPECT_EQ(best->text, "1.024");
    // Back to English, and a canvas that was off while the language changed catches up on enable.
    canvasObject->SetActive(false);
    // With the canvas off, the frame that follows leaves the title in German. SetActive(true) then
    // refills the texts itself, which is why no Step() comes before the last checks.
    locale::SetActiveLanguage(locale::kSourceLanguage);
    Step();
    EXPECT_EQ(title->text, "Einstellungen");
    canvasObject->SetActive(true);
    EXPECT_EQ(title->text, "Settings");
    EXPECT_EQ(hidden->text, "Settings");
    EXPECT_EQ(best->text, "1,024");
}

TEST_F(TextMessageTest, CodeThatWritesTheTextTakesItOver) {
    auto* canvasObject = engine::GameObject::CreateUI("canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Text* label = AddText(canvasObject);
    label->SetMessage(locale::Msg("Settings"));
    // A direct write ends the message's hold on the text. The retranslation below must therefore
    // keep "7 of 10", and message() reads as empty afterwards.
    label->text = "7 of 10";
    locale::SetActiveLanguage("de", German());
    engine::RetranslateScene(scene);
    EXPECT_EQ(label->text, "7 of 10");
    EXPECT_TRUE(label->message().empty());
    // RetranslateScene fills at once, without a frame.
    label->SetMessage(locale::Msg("Settings"));
    locale::SetActiveLanguage(locale::kSourceLanguage);
    engine::RetranslateScene(scene);
    EXPECT_EQ(label->text, "Settings");
}

}  // namespace
