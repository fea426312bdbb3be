// Scenario scripts against the headless game: commands drive a small tile board, failures name their
// line, `press` finds only buttons a player could press, later code can add commands.
#include <gtest/gtest.h>

#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/builtin_commands.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "engine/app/application.h"
#include "engine/canvas/canvas.h"
#include "engine/prefs/player_prefs.h"
#include "support/tile_drop_board.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// Runs short scripts through the script runner on a headless host with a tile board, then reads
// the outcome from the board, the audio backend, the stored preferences and the quit flag. A fresh
// host is built for each test, but preferences, the quit request and the sound manager live
// outside it, so they are reset around each test. The runner borrows the host by reference, and
// whatever a script changed stays in place for the next script on that host.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Application::ResetQuitRequest();
        // Set before the host and its services are built, so that sounds and other resources
        // resolve against the build's asset folder from the start.
        engine::Audio::SetResourceFolder(std::string(TWOFOLD_BINARY_DIR) + "/assets");
        host = std::make_unique<app::HeadlessHost>();
        // A small, stable fixture for the runner itself.
        app::BuildServices(host->scene());
        test_support::BuildTileDropScene(host->scene());
        host->Step();
    }
    // The host goes first, then the state that outlives it. Preferences are cleared last, which
    // also removes anything written while the host was shutting down.
    void TearDown() override {
        host.reset();
        engine::Application::ResetQuitRequest();
        SoundManager::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
    }
    test_support::TileDropBoard* board() {
        // Looked up on each call, so the pointer is good only as long as the current host.
        return host->scene().FindObjectOfType<test_support::TileDropBoard>();
    }
    std::unique_ptr<app::HeadlessHost> host;
};

TEST_F(ScriptRunnerTest, TapsDropTilesWithSoundAndPressClearsTheBoard) {
    app::ScriptRunner runner(*host);
    // Comment lines, trailing comments and blank lines must all be skipped for this run to
    // succeed. x 540 lands in column 2 and x 160 in column 0, hence the heights 2 and 1 below; the
    // wait gives the last tile time to land and sound its placement.
    const auto r = runner.Run(
        "# two tiles in the middle column, one on the left\n"
        "tap 540 1000\n"
        "tap 540 1000   # again\n"
        "\n"
        "tap 160 1000\n"
        "wait 1.5\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(board()->Height(2), 2);
    EXPECT_EQ(board()->Height(0), 1);
    const auto shots = host->backend().audio.OneShots();
    EXPECT_EQ(std::count(shots.begin(), shots.end(), "Shoot"), 3);
    EXPECT_EQ(std::count(shots.begin(), shots.end(), "Placement"), 3);

    ASSERT_TRUE(runner.Run("press DemoClear\nwait 0.1").ok);
    EXPECT_EQ(board()->Height(2), 0);
    EXPECT_EQ(host->backend().audio.OneShots().back(), "break");
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndStopTheScript) {
    app::ScriptRunner runner(*host);
    // The expected line counts blank and comment lines too: the press in the second case is the
    // script's fourth line. An open quote ends at its own line, so it fails there and does not
    // swallow the tap that follows.
    struct Case {
        const char* script;
        int line;
        const char* needle;
    } cases[] = {
        {"wait 0.1\nfly away\ntap 540 1000\n", 2, "unknown command \"fly\""},
        {"wait 0.1\n\n# comment\npress NoSuchButton\n", 4,
         "no visible, interactable button named \"NoSuchButton\""},
        {"wait soon\n", 1, "usage: wait SECONDS"},
        {"tap 540\n", 1, "usage: tap X Y"},
        {"tap 2000 10\n", 1, "outside"},
        {"drag 10 10 20\n", 1, "usage: drag X1 Y1 X2 Y2"},
        {"drag 10 10 20 2000\n", 1, "outside"},
        {"key Hyper\n", 1, "unknown key"},
        {"focus maybe\n", 1, "usage: focus lost|gained"},
        {"pause\n", 1, "usage: pause on|off"},
        {"screenshot /nonexistent-dir/x.png\n", 1, "could not write"},
        {"wait 0.1\npress \"tapTopPlay\ntap 540 1000\n", 2, "a double quote is not closed"},
        {"press \"a b\" \"c\n", 1, "a double quote is not closed"},
    };
    for (const Case& c : cases) {
        // The second argument is the name that prefixes the message, as in "s.txt:2: " for the
        // first case.
        const auto r = runner.Run(c.script, "s.txt");
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script;
        EXPECT_NE(r.message.find("s.txt:" + std::to_string(c.line) + ": "), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.needle), std::string::npos) << r.message;
    }
    EXPECT_EQ(board()->Height(2), 0);  // the tap after the bad line never ran
}

TEST_F(ScriptRunnerTest, PressSkipsHiddenFadedAndNonInteractableButtonsAndPrefersTheTopMost) {
    engine::GameObject* clear = host->scene().FindByName("DemoClear");
    ASSERT_NE(clear, nullptr);
    // One obstacle at a time is set and then undone, so each null below has a single cause, and
    // the last lookup shows that the button is found again.
    auto* group = clear->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    EXPECT_EQ(app::FindButtonToPress(host->scene(), "DemoClear"), nullptr);
    group->interactable = true;
    group->alpha = 0;
    EXPECT_EQ(app::FindButtonToPress(host->scene(), "DemoClear"), nullptr);
    group->alpha = 1;
    clear->SetActive(false);
    EXPECT_EQ(app::FindButtonToPress(host->scene(), "DemoClear"), nullptr);
    clear->SetActive(true);
    EXPECT_EQ(app::FindButtonToPress(host->scene(), "DemoClear"), clear->GetComponent<engine::Button>());

    // A popup canvas above: its dimmed backdrop covers the scene's button, which a tap can no
    // longer reach; the popup's own button of the same name wins while it is there.
    auto* popup = engine::GameObject::CreateUI("popup");
    popup->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::GameObject* backdrop = engine::GameObject::CreateUI("backdrop", popup->transform());
    backdrop->transform()->Stretch();
    backdrop->AddComponent<engine::Image>();
    // The new canvas gets one frame before the first lookup; the later changes to it are looked up
    // without another step.
    host->Step();
    EXPECT_EQ(app::FindButtonToPress(host->scene(), "DemoClear"), nullptr);
    engine::GameObject* otherObject = engine::GameObject::CreateUI("DemoClear", popup->transform());
    otherObject->AddComponent<engine::Image>();
    auto* other = otherObject->AddComponent<engine::Button>();
    EXPECT_EQ(app::FindButtonToPress(host->scene(), "DemoClear"), other);
    // With the popup's button hidden, the lookup must not fall back to the scene's button, because
    // the backdrop still covers it.
    otherObject->SetActive(false);
    EXPECT_EQ(app::FindButtonToPress(host->scene(), "DemoClear"), nullptr);
    // On a stretched rectangle the size delta adds to the parent's size: 1080 - 1080 and 1920 -
    // 1920 leave no area, so the image covers nothing although it is still active.
    backdrop->transform()->SetSizeDelta({-1080, -1920});  // shrunk to nothing: the way is free
    EXPECT_EQ(app::FindButtonToPress(host->scene(), "DemoClear"), clear->GetComponent<engine::Button>());
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndAddedCommandsRun) {
    int seen = 0;
    app::ScriptRunner::AddCommand("count", "count N  test command",
                                  [&](app::ScriptContext& ctx, const app::ScriptArgs& a) {
                                      // Arguments start after the command's name, so "count 2"
                                      // gives "2" at index 0.
                                      seen += std::stoi(a.at(0));
                                      EXPECT_EQ(&ctx.host, host.get());
                                      return app::ScriptStatus::Ok();
                                  });
    app::ScriptRunner runner(*host);
    // Quit ends the run as a success: 2 + 3 makes 5, and a sum of 105 would mean that the line
    // after it still ran.
    const auto r = runner.Run("count 2\ncount 3\nquit\ncount 100\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(ScriptRunnerTest, FocusLossThroughTheScriptStoresTheVolumes) {
    SoundManager::SetSoundVolume(0.4f);
    app::ScriptRunner runner(*host);
    ASSERT_TRUE(runner.Run("wait 0.5\n").ok);
    engine::PlayerPrefs::DeleteKey("sound-state-");  // stored at the change; focus loss stores again
    ASSERT_TRUE(runner.Run("focus lost\nfocus gained\n").ok);
    // The key was deleted after the volume change, so 0.4 can only be read back if the focus
    // script wrote it again.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("sound-state-"), 0.4f);
}

}  // namespace
