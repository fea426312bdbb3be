// The game in a window (SDL's dummy driver): the window writes a frame's stored preferences itself,
// once the frame is drawn, so every frame's changes still reach the disk; a script waiting in it
// ends when the process is told to end.
#include "app/host/window_host.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <variant>

#include "app/game/game_script_commands.h"
#include "app/script/builtin_commands.h"
#include "app/script/script_runner.h"
#include "engine/app/application.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/io/atomic_file.h"
#include "engine/prefs/player_prefs.h"
#include "support/temp_dir.h"

namespace {

// Counts its frames into a stored preference.
class FrameCounter : public engine::Component {
  public:
    void Update() override { engine::PlayerPrefs::SetInt("frames", ++frames_); }

  private:
    int frames_ = 0;
};

int StoredFrames(const std::string& file) {
    const auto text = engine::ReadWholeFile(file);
    if (!text) return -1;
    const auto entries = engine::PlayerPrefs::Parse(*text);
    if (!entries) return -1;
    const auto it = entries->find("frames");
    const auto* n = it == entries->end() ? nullptr : std::get_if<int32_t>(&it->second);
    return n ? *n : -1;
}

TEST(WindowHostTest, EveryFramesStoredPreferencesReachTheDisk) {
    const test_support::TempDir temp{"twofold-window-host"};
    const std::string file = (temp.path() / "prefs.json").string();
    ASSERT_TRUE(engine::PlayerPrefs::Open(file));
    {
        twofold::app::WindowHost host;
        ASSERT_TRUE(host.Open(450, 800));
        engine::GameObject::Create("counter")->AddComponent<FrameCounter>();
        for (int frame = 1; frame <= 3; ++frame) {
            host.Step();
            EXPECT_EQ(StoredFrames(file), frame) << "written in the frame that made the change";
        }
    }
    engine::PlayerPrefs::Close();
}

// SIGTERM (the desktop's "end this program", a measurement's clean stop) reaches the window as a
// quit; a script waiting for a screen or playing on ends with it instead of waiting out its timeout.
TEST(WindowHostTest, AScriptWaitingInTheWindowEndsOnSigterm) {
    twofold::app::RegisterBuiltinCommands();
    twofold::app::RegisterGameScriptCommands();
    for (const char* wait : {"until screen Pause 30", "autoplay screen Pause 30"}) {
        engine::Application::ResetQuitRequest();
        twofold::app::WindowHost host;
        ASSERT_TRUE(host.Open(450, 800));
        host.Step();
        ASSERT_EQ(raise(SIGTERM), 0);
        const twofold::app::ScriptResult result =
            twofold::app::ScriptRunner(host).Run(std::string(wait) + "\nkey NoSuchKey\n");
        EXPECT_TRUE(result.ok) << wait << ": " << result.message;
        EXPECT_TRUE(engine::Application::isQuitRequested()) << wait;
    }
    engine::Application::ResetQuitRequest();
}

}  // namespace
