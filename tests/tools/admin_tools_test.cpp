// The developer tools on the whole game, headless: the admin panels' buttons, the admin script
// commands, the overlay's panel through a recording DevUi, and the sample scenes opening over the
// game and returning to it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "engine/app/application.h"
#include "engine/canvas/graphic.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene_fixture.h"
#include "engine/sound/audio_backend.h"
#include "flow/game/game_manager.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/remote/remote_config_manager.h"
#include "tools/admin/admin_tools.h"
#include "tools/admin/game_manager_admin.h"
#include "tools/admin/ui_admin.h"
#include "tools/console/console.h"
#include "tools/overlay/tools_overlay.h"
#include "tools/samples/sample_scenes.h"
#include "ui/manager/ui_manager.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;

// Records what a panel puts on screen and clicks the labels it is told to.
class RecordingUi final : public engine::DevUi {
  public:
    // Labels that answer as clicked. They stay in the set, so a button is pressed again on each
    // Draw that shows it; for a single press, draw once with the same recorder.
    std::set<std::string> click;
    std::string typed;  // typed into every text field, with Enter
    std::vector<std::string> seen;
    std::vector<std::string> log;

    // Reports each section open and ignores the second argument, so a panel that draws a section's
    // contents only when it is open still draws them here.
    bool Section(std::string_view title, bool) override {
        seen.emplace_back(title);
        return true;
    }
    bool Button(std::string_view label) override { return Seen(label); }
    int ButtonRow(const std::vector<std::string>& labels) override {
        int clicked = -1;
        // Seen comes first in the condition, so labels after a hit are still recorded, while the
        // second half keeps the first hit. With labels A, B, C and clicks on B and C the row
        // returns 1; with no hit it stays -1.
        for (size_t i = 0; i < labels.size(); ++i)
            if (Seen(labels[i]) && clicked < 0) clicked = static_cast<int>(i);
        return clicked;
    }
    void Text(std::string_view text) override { seen.emplace_back(text); }
    bool InputText(std::string_view label, std::string& value) override {
        seen.emplace_back(label);
        // An empty `typed` leaves the value alone and reports no Enter, so this recorder cannot
        // enter an empty string.
        if (typed.empty()) return false;
        value = typed;
        return true;
    }
    // Replaces the earlier lines instead of adding to them: `log` holds what the last log view was
    // given.
    void LogView(std::string_view, const std::vector<std::string>& lines, float) override { log = lines; }

  private:
    // Records before it answers, so a label lands in `seen` whether or not it is clicked. The set
    // looks up std::string keys only, hence the conversion.
    bool Seen(std::string_view label) {
        seen.emplace_back(label);
        return click.count(std::string(label)) > 0;
    }
};

class AdminToolsTest : public ::testing::Test {
  protected:
    fs::path dir;
    std::unique_ptr<app::HeadlessHost> host;

    void SetUp() override {
        // The test's name keeps different tests apart when they run at once; two runs of the same
        // test would share the folder. Clearing it first drops what a run that never reached
        // TearDown left behind.
        dir =
            fs::temp_directory_path() /
            ("twofold-tools-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // These settings are process-wide and come before the host and the scene, so whatever
        // reads them during the build finds this test's values.
        engine::Application::SetPersistentDataPath(dir.string());
        engine::Application::ResetQuitRequest();
        engine::Audio::SetResourceFolder(std::string(TWOFOLD_BINARY_DIR) + "/assets");
        engine::PlayerPrefs::Open((dir / "prefs.json").string());
        host = std::make_unique<app::HeadlessHost>();
        app::SceneSettings settings;
        settings.seed = 5;
        settings.assetDir = std::string(TWOFOLD_BINARY_DIR) + "/assets";
        app::BuildGameScene(host->scene(), settings);
        // Each test starts from the main menu. If this fails, GoogleTest skips the test body but
        // still runs TearDown.
        Play("until screen Main 5");
    }
    void TearDown() override {
        // The sample closes while the host and its scene still exist, and the preferences close
        // before the folder holding their file is removed.
        tools::CloseSample();
        host->Shutdown();
        host.reset();
        engine::PlayerPrefs::Close();
        SoundManager::ResetForTests();
        fs::remove_all(dir);
    }
    // The runner is new on each call, so scripts share only what lives in the host or in static
    // state. ASSERT_TRUE returns from this helper alone: after a failed script the test is marked
    // failed, but its next line still runs.
    void Play(const std::string& script) {
        app::ScriptRunner runner(*host);
        const app::ScriptResult r = runner.Run(script, "tools");
        ASSERT_TRUE(r.ok) << r.message;
    }
    // Hands back the message for the caller to search. The check is non-fatal because GoogleTest's
    // ASSERT macros cannot be used in a function that returns a value.
    std::string Fails(const std::string& script) {
        app::ScriptRunner runner(*host);
        const app::ScriptResult r = runner.Run(script, "tools");
        EXPECT_FALSE(r.ok) << script;
        return r.message;
    }
    // Dumps the state afresh on each call; a name in either list counts as visible.
    bool Visible(const std::string& screen) {
        const auto j = app::DumpGameState(host->scene());
        for (const auto& s : j["screens"]["stack"])
            if (s == screen) return true;
        for (const auto& s : j["screens"]["normal"])
            if (s == screen) return true;
        return false;
    }
};

// The ads panel drives the real ads manager: the banner comes and goes, and the test-mode switch
// flips the mode and says so in its label each time.
TEST_F(AdminToolsTest, AdsPanelDrivesTheBannerAndTogglesTestModeTwice) {
    const tools::AdminTools panel;
    // Asks the panel for its buttons again on each call, so a label from before a toggle is not
    // reused. The fallback text turns a missing button into a readable mismatch.
    auto label = [&panel] {
        for (const auto& b : panel.Buttons())
            if (b.name == "button_SetTestAdID") return b.label;
        return std::string("no test-mode button");
    };
    // The starting mode is read, not assumed, and the second toggle restores it, so the static
    // mode leaves this test as it came.
    const bool before = AdsManager::TestMode();
    EXPECT_EQ(label(), std::string("AdsTest: ") + (before ? "ON" : "OFF"));
    Play("admin ads testmode");
    EXPECT_EQ(AdsManager::TestMode(), !before);
    EXPECT_EQ(label(), std::string("AdsTest: ") + (!before ? "ON" : "OFF"));
    Play("admin ads testmode");
    EXPECT_EQ(AdsManager::TestMode(), before);
    EXPECT_EQ(label(), std::string("AdsTest: ") + (before ? "ON" : "OFF"));

    Play("admin ads banner-destroy\nwait 1");
    EXPECT_FALSE(app::DumpGameState(host->scene())["ads"]["banner"].get<bool>());
    Play("admin ads banner-request\nwait 2\nadmin ads banner-show\nwait 1");
    EXPECT_TRUE(app::DumpGameState(host->scene())["ads"]["banner"].get<bool>());
    EXPECT_NE(Fails("admin ads nonsense").find("banner-request"), std::string::npos);
}

TEST_F(AdminToolsTest, PanelsHaveAButtonPerScreenAndPerGameStateButNone) {
    tools::UIAdmin screens;
    screens.RefreshButtons();
    const auto* manager = Kelvor::UI::UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(screens.UIButtons().size(), manager->UIItemsList.size());
    EXPECT_EQ(screens.UIButtons()[0].name, "Button-" + screens.UIButtons()[0].label);
    // Compared as a set, so the order of the screens is free and further screens do not break the
    // test.
    std::set<std::string> labels;
    for (const auto& b : screens.UIButtons()) labels.insert(b.label);
    for (const char* expected : {"Main", "Gameplay", "Pause", "Setting", "Shop", "Gameover"})
        EXPECT_TRUE(labels.count(expected)) << expected;

    tools::GameManagerAdmin states;
    states.RefreshButtons();
    ASSERT_EQ(states.UIButtons().size(), 15u);
    EXPECT_EQ(states.UIButtons().front().label, "LoadGame");
    EXPECT_EQ(states.UIButtons().back().name, "Button-Waiting");
    for (const auto& b : states.UIButtons()) EXPECT_NE(b.label, "None");
}

TEST_F(AdminToolsTest, ScriptCommandsShowScreensAndSetStates) {
    Play("admin screen Setting\nwait 0.6\nuntil screen Setting 2");
    Play("admin state Pause\nwait 0.6");
    EXPECT_EQ(GameManager::State(), GameState::Pause);
    Play("admin state MainMenu\nuntil screen Main 3");
    EXPECT_EQ(GameManager::State(), GameState::MainMenu);

    EXPECT_NE(Fails("admin screen Nowhere").find("no screen \"Nowhere\""), std::string::npos);
    EXPECT_NE(Fails("admin state None").find("no game state \"None\""), std::string::npos);
    // "banner" is only the beginning of real action names such as banner-show: an action must be
    // given in full.
    EXPECT_NE(Fails("admin ads banner").find("unknown ad action"), std::string::npos);
    EXPECT_NE(Fails("admin sample Nothing").find("Demo2D"), std::string::npos);
    // The screen name is missing here; only the refusal matters, not its wording.
    Fails("admin screen");
    Play("admin ads interstitial\nadmin ads video\nadmin overlay on\nadmin overlay off");
}

TEST_F(AdminToolsTest, ASampleOpensOverTheGameAndReturnsToIt) {
    Play("admin sample Demo2D\nwait 0.1");
    ASSERT_NE(tools::OpenedSampleRoot(), nullptr);
    EXPECT_EQ(tools::OpenedSample()->name, "Demo2D");
    // Its canvas takes the taps: the main menu's button is covered.
    Fails("press tapTopPlay");
    Play("press sampleBackButton\nwait 0.1");
    EXPECT_EQ(tools::OpenedSample(), nullptr);
    EXPECT_TRUE(Visible("Main"));
    // The same press that failed under the sample now works, which shows that the cover blocked it
    // and not a missing button.
    Play("press tapTopPlay\nuntil screen StartBlock 3");
}

TEST_F(AdminToolsTest, Demo2DSpringsToAClickAndTurnsToATypedAngle) {
    // The waits in this test add up. Opening takes 0.1, settling 2 and turning 2 seconds, so the
    // later 0.95 ends near 5.05, just after the nudge at five seconds. Changing one wait means
    // adjusting the others.
    Play("admin sample Demo2D\nwait 0.1\ntap 300 500\nwait 2");
    engine::GameObject* root = tools::OpenedSampleRoot();
    ASSERT_NE(root, nullptr);
    engine::Transform* square = root->transform()->Find("area/square");
    ASSERT_NE(square, nullptr);
    // Canvas units have y up: the tap at y 500 from the top is at 1920 - 500.
    EXPECT_NEAR(square->position().x, 300, 0.5f);
    EXPECT_NEAR(square->position().y, 1420, 0.5f);
    Play("admin sample-text 30\nwait 2");
    EXPECT_NEAR(square->rotation(), 30, 0.1f);
    Play("admin sample-text sideways");  // refused with a warning, nothing turns
    EXPECT_NEAR(square->rotation(), 30, 0.1f);
    // Five seconds after opening a nudge moves, turns and scales it, and it springs back.
    Play("wait 0.95");
    // Sampled while the spring is still away from rest. The two axis offsets are summed, so the
    // nudge may go in any direction.
    EXPECT_GT(std::fabs(square->position().x - 300) + std::fabs(square->position().y - 1420), 5);
    EXPECT_GT(square->localScale().x, 1.05f);
    EXPECT_GT(std::fabs(square->rotation() - 30), 1);
    Play("wait 3");
    EXPECT_NEAR(square->position().x, 300, 0.5f);
    EXPECT_NEAR(square->position().y, 1420, 0.5f);
    EXPECT_NEAR(square->localScale().x, 1, 0.01f);
    // The rest angle is the typed 30, not 0: the nudge does not replace the target.
    EXPECT_NEAR(square->rotation(), 30, 0.1f);
    Play("admin sample close");
    EXPECT_NE(Fails("admin sample-text 10").find("no text field"), std::string::npos);
}

TEST_F(AdminToolsTest, EverySampleRunsAndCloses) {
    std::vector<std::string> errors;
    // The listener holds a reference to `errors`, so it must be removed before the test returns. A
    // failed Play does not leave the test early, so the removal below is still reached.
    const auto token = engine::Debug::AddListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    for (const tools::SampleScene& s : tools::SampleScenes()) {
        Play("admin sample " + s.name + "\nwait 0.2\ntap 540 900\nkey V\nwait 1");
        // Compares addresses, so the opened sample must be the list's own entry. No sample is
        // closed inside the loop: opening the next one has to replace the one before.
        EXPECT_EQ(tools::OpenedSample(), &s);
    }
    Play("admin sample close\nwait 0.1");
    engine::Debug::RemoveListener(token);
    EXPECT_EQ(tools::OpenedSample(), nullptr);
    // `errors.front()` is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(Visible("Main"));
}

// Offline the defaults are in force: the remote sample shows them and the stage the start-up
// fetch ended on.
TEST_F(AdminToolsTest, TestRemoteShowsTheRemoteSettingsInUse) {
    Play("admin sample TestRemote\nwait 0.1");
    engine::GameObject* root = tools::OpenedSampleRoot();
    ASSERT_NE(root, nullptr);
    engine::Transform* readout = root->transform()->Find("area/readout");
    ASSERT_NE(readout, nullptr);
    const std::string text = readout->gameObject()->GetComponent<engine::Text>()->text;
    EXPECT_NE(text.find("nav_User: none"), std::string::npos) << text;
    // Offline the start-up fetch fails at its last stage.
    EXPECT_NE(text.find("stage: FetchDataAsync\nmessage: Failure"), std::string::npos) << text;
    // "Fetch again" runs the manager's stages once more.
    RemoteConfigManager::lastStage = RemoteConfigProgress::None;
    Play("press fetchButton\nwait 1");
    // The stage was set to None just before the press, so finding FetchDataAsync proves that a new
    // fetch ran and not that the start-up value remained.
    EXPECT_EQ(RemoteConfigManager::lastStage, RemoteConfigProgress::FetchDataAsync);
    EXPECT_EQ(tools::OpenedSample()->name, "TestRemote");
}

// The view model's texts show its values through the bindings and follow each change.
TEST_F(AdminToolsTest, TestViewModelTextsFollowThePropertiesThroughTheBindings) {
    Play("admin sample TestViewModel\nwait 0.1");
    engine::GameObject* root = tools::OpenedSampleRoot();
    ASSERT_NE(root, nullptr);
    // Looks the text up on each call and returns a marker for a missing object, so a renamed child
    // fails the comparison instead of dereferencing null.
    auto textOf = [root](const std::string& name) {
        engine::Transform* t = root->transform()->Find("area/" + name);
        return t ? t->gameObject()->GetComponent<engine::Text>()->text : std::string("(missing)");
    };
    EXPECT_EQ(textOf("TestInt"), "TestInt: 0");
    EXPECT_EQ(textOf("TestString"), "TestString: unchanged");
    Play("press changeButton\nwait 0.1\npress changeButton\nwait 0.1");
    EXPECT_EQ(textOf("TestInt"), "TestInt: 2");
    // rfind from position 0 tests for a prefix, leaving the digits after "TestFloat: 1" open.
    EXPECT_EQ(textOf("TestFloat").rfind("TestFloat: 1", 0), 0u) << textOf("TestFloat");
    EXPECT_EQ(textOf("TestString"), "TestString: changed 2 times");
}

TEST_F(AdminToolsTest, TheOverlayPanelDrivesTheSameActions) {
    tools::Console::SetDebugLog(false);
    // No console exists yet, so this line has to pass through the cache and reach the log view
    // once OnShown has made one.
    tools::Console::Log("before the tools were shown");
    tools::ToolsOverlay overlay;
    overlay.OnShown();
    ASSERT_NE(overlay.console(), nullptr);

    RecordingUi ui;
    ui.click = {"Pause", "Demo2D"};
    overlay.Draw(ui);
    // One step lets the game act on the clicks before the state is read.
    host->Step();
    EXPECT_EQ(GameManager::State(), GameState::Pause);
    ASSERT_NE(tools::OpenedSample(), nullptr);
    EXPECT_EQ(tools::OpenedSample()->name, "Demo2D");
    EXPECT_NE(std::find(ui.log.begin(), ui.log.end(), "before the tools were shown"), ui.log.end());

    // A fresh recorder, so the first one's clicks are not repeated. The rotation field must be
    // drawn while Demo2D is still open, in the same Draw whose click closes it.
    RecordingUi again;
    again.typed = "90";
    again.click = {"Back to game"};
    overlay.Draw(again);
    EXPECT_NE(std::find(again.seen.begin(), again.seen.end(), "rotation (degrees)"), again.seen.end());
    EXPECT_EQ(tools::OpenedSample(), nullptr);

    // A screen asked for while a sample is open closes the sample, which would hide it.
    ASSERT_TRUE(tools::OpenSample("TestEvent"));
    RecordingUi screen;
    screen.click = {"Setting"};
    overlay.Draw(screen);
    EXPECT_EQ(tools::OpenedSample(), nullptr);
    tools::Console::SetDebugLog(true);
}

class UIAdminWithoutManager : public engine_test::SceneTest {};

// The bare scene has no UIManager. Comparing the whole list also demands that the error is logged
// exactly once.
TEST_F(UIAdminWithoutManager, LogsThatItCannotFindTheManagerAndMakesNoButtons) {
    std::vector<std::string> errors;
    const auto token = engine::Debug::AddListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    tools::UIAdmin screens;
    screens.RefreshButtons();
    engine::Debug::RemoveListener(token);
    EXPECT_TRUE(screens.UIButtons().empty());
    EXPECT_EQ(errors, std::vector<std::string>{"Cannot Find UIManager"});
}

}  // namespace
