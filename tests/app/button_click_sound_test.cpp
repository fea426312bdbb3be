// Every button of the game answers a press with the "click" effect, whether the press comes from a
// tap, a key or a script, and the click follows the effects volume (silent once muted).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/play_sound_fx.h"
#include "audio/sound_manager.h"
#include "engine/app/application.h"
#include "engine/canvas/selectable.h"
#include "engine/core/scene.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_backend.h"
#include "support/game_scripts.h"
#include "support/temp_dir.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using Event = engine::RecordingAudioBackend::Event;

class ButtonClickSoundTest : public ::testing::Test {
  protected:
    test_support::TempDir temp{"twofold-click"};
    std::unique_ptr<app::HeadlessHost> host;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(temp.path().string());
        engine::Application::ResetQuitRequest();
        engine::Audio::SetResourceFolder(std::string(TWOFOLD_BINARY_DIR) + "/assets");
        engine::PlayerPrefs::Open((temp.path() / "prefs.json").string());
        host = std::make_unique<app::HeadlessHost>();
        app::SceneSettings settings;
        settings.seed = 11;
        settings.assetDir = std::string(TWOFOLD_BINARY_DIR) + "/assets";
        app::BuildGameScene(host->scene(), settings);
        Play("until screen Main 5\nwait 0.5");
    }
    void TearDown() override {
        host->Shutdown();
        host.reset();
        engine::PlayerPrefs::Close();
        SoundManager::ResetForTests();
    }

    void Play(const std::string& script) {
        app::ScriptRunner runner(*host);
        const app::ScriptResult r = runner.Run(script, "scenario");
        ASSERT_TRUE(r.ok) << r.message;
    }
    // The clicks played by `script`, with their volumes.
    std::vector<float> ClicksOf(const std::string& script) {
        host->backend().audio.Clear();
        Play(script);
        std::vector<float> volumes;
        for (const Event& e : host->backend().audio.events())
            if (e.kind == Event::Kind::OneShot && e.clip == "click") volumes.push_back(e.volume);
        return volumes;
    }
};

TEST_F(ButtonClickSoundTest, EachPressPlaysOneClickAtTheEffectsVolume) {
    struct Case {
        const char* what;
        const char* script;
    } cases[] = {
        {"a menu button", "press settingButton\nuntil screen Setting 3\nwait 0.3"},
        {"a popup's close cross", "press closeButton\nwait 0.5"},
        {"a bottom-bar tab (Escape leaves it)", "press shopButton\nwait 0.5\nkey Escape\nwait 0.5"},
        {"the play button", "press tapTopPlay\nuntil screen StartBlock 3\nwait 0.3"},
        {"a start tile", "press blockButton2"},
        {"a key on the focused button", "key Return\nuntil ingame Ready 3"},
        {"a HUD button", "press pauseButton\nuntil screen Pause 3\nwait 0.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClicksOf(c.script), std::vector<float>{1.0f}) << c.what;
}

// The HUD's close button changes what it cancels with each booster; its click stays, once a press.
TEST_F(ButtonClickSoundTest, TheHudCloseButtonClicksForEachBooster) {
    Play(test_support::kIntoPlay);
    Play("place 0 0 8\nplace 1 0 16");
    for (const char* booster : {"smashButton", "swapButton", "smashButton"}) {
        Play(std::string("press ") + booster + "\nuntil ingame " +
             (std::string(booster) == "swapButton" ? "SWAP" : "SMASH") + " 1\nwait 0.6");
        EXPECT_EQ(ClicksOf("press closeButton\nuntil ingame Ready 1\nwait 0.6"), std::vector<float>{1.0f})
            << booster;
    }
}

// A popup set up afresh each time it shows (here the dialog behind the continue offer's "no
// thanks") keeps its buttons' click the second time too.
TEST_F(ButtonClickSoundTest, ADialogShownAgainStillClicks) {
    Play(test_support::kIntoPlay);
    Play(test_support::FillAllBut(4, 6) + "queue 4\nshoot 4\nuntil screen WaitGameOver 5\nwait 0.3");
    for (int shown = 1; shown <= 2; ++shown) {
        Play("press nothanksButton\nuntil screen YesNo 2\nwait 0.3");
        EXPECT_EQ(ClicksOf("press noButton\nwait 0.5"), std::vector<float>{1.0f}) << "shown " << shown;
    }
}

TEST_F(ButtonClickSoundTest, AMutedGameClicksSilently) {
    Play("press settingButton\nuntil screen Setting 3\nwait 0.3");
    // The press that mutes clicks before the volume drops; the next one is silent.
    EXPECT_EQ(ClicksOf("press btn_sound\nwait 0.1"), std::vector<float>{1.0f});
    ASSERT_EQ(SoundManager::soundVolume(), 0.0f);
    EXPECT_EQ(ClicksOf("press btn_vibration\nwait 0.1"), std::vector<float>{0.0f});
}

// Walks the screens a player opens first, then checks that every button made so far, shown or
// not, carries the click; the outside services' own sheets (house ads, the review sheet) are not
// the game's buttons.
TEST_F(ButtonClickSoundTest, EveryButtonOfTheGameCarriesTheClick) {
    Play(R"(
        press themesButton
        wait 0.5
        key Escape
        wait 0.5
        press dailyQuestButton
        wait 0.5
        key Escape
        wait 0.5
        press dailyRewardButton
        wait 0.5
        key Escape
        wait 0.5
    )");
    Play(test_support::kIntoPlay);
    Play("press pauseButton\nuntil screen Pause 3");
    auto outsideService = [](const engine::Transform* t) {
        for (; t; t = t->parent())
            if (t->gameObject()->name() == "AdsOverlay" || t->gameObject()->name() == "ReviewSheet")
                return true;
        return false;
    };
    int checked = 0;
    for (engine::Button* b : host->scene().FindObjectsOfType<engine::Button>(true)) {
        if (outsideService(b->transform())) continue;
        const PlaySoundFx* fx = b->GetComponent<PlaySoundFx>();
        ASSERT_NE(fx, nullptr) << b->gameObject()->name();
        EXPECT_EQ(fx->soundFx, "click") << b->gameObject()->name();
        EXPECT_EQ(fx->button.Get(), b) << b->gameObject()->name();
        ++checked;
    }
    EXPECT_GT(checked, 20) << "the screens above hold that many buttons";
}

}  // namespace
