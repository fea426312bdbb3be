#pragma once
// A whole game in a headless host over a data folder of its own, for behaviour tests: start it (up
// to the main menu or not), drive it with script lines, read its state dump, stop and start it
// again over the same folder as a player who closes and reopens the game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "engine/app/application.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/io/moved_aside.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_source.h"
#include "engine/time/local_date_time.h"
#include "support/temp_dir.h"

namespace test_support {

class HeadlessGameTest : public ::testing::Test {
  protected:
    TempDir folder{"twofold-game"};
    const std::filesystem::path& dir = folder.path();
    std::unique_ptr<twofold::app::HeadlessHost> host;
    twofold::app::SceneSettings settings;

    void SetUp() override {
        // A game starts with no key or mouse button held and no damaged file noted, whatever an
        // earlier test in this process left behind.
        engine::Input::Reset();
        engine::ForgetMovedAside();
        engine::Application::SetPersistentDataPath(dir.string());
        engine::Application::ResetQuitRequest();
        engine::Audio::SetResourceFolder(std::string(TWOFOLD_BINARY_DIR) + "/assets");
        settings.seed = 5;
        settings.assetDir = std::string(TWOFOLD_BINARY_DIR) + "/assets";
    }
    void TearDown() override {
        Stop();
        engine::LocalClock::Set(std::nullopt);
        twofold::SoundManager::ResetForTests();
        engine::Gamepad::Reset();
        engine::Application::ResetQuitRequest();
    }

    // Opens the folder's stored preferences unless they are open.
    void OpenPrefs() {
        if (engine::PlayerPrefs::path().empty()) engine::PlayerPrefs::Open((dir / "prefs.json").string());
    }
    // Opens the stored preferences and builds the game; its first frame has not run yet.
    void Launch() {
        OpenPrefs();
        host = std::make_unique<twofold::app::HeadlessHost>();
        twofold::app::BuildGameScene(host->scene(), settings);
    }
    // A run of the game whose local time is `now` ("2027-01-31T10:00:00"), up to the main menu.
    void StartAt(const std::string& now) {
        engine::LocalClock::Set(engine::LocalDateTime::Parse(now));
        Launch();
        Play("until screen Main 8");
    }
    // Closes the game and starts it again at `now`, over the same data folder.
    void RestartAt(const std::string& now) {
        Stop();
        StartAt(now);
    }
    // Closes the game as a player closing the window would.
    void Stop() {
        if (host) {
            host->Shutdown();
            host.reset();
        }
        engine::PlayerPrefs::Close();
    }
    // Runs script lines; a failing line fails the test with its message.
    void Play(const std::string& script) {
        twofold::app::ScriptRunner runner(*host);
        const twofold::app::ScriptResult r = runner.Run(script, "scenario");
        ASSERT_TRUE(r.ok) << r.message;
    }
    nlohmann::json Dump() { return twofold::app::DumpGameState(host->scene()); }

    // Ads settings: the shipped file with `overrides` on top, for the next Launch.
    void AdsConfig(const nlohmann::json& overrides) {
        std::ifstream in(settings.assetDir + "/config/ads.json");
        nlohmann::json j = nlohmann::json::parse(in);
        j.merge_patch(overrides);
        const std::filesystem::path file = dir / "ads.json";
        std::ofstream(file) << j.dump(2);
        settings.adsConfig = file.string();
    }

    static bool HasToast(const nlohmann::json& d, const std::string& text) {
        for (const auto& t : d["screens"]["toasts"])
            if (t["text"] == text) return true;
        return false;
    }
};

}  // namespace test_support
