// The sound manager's rules: clips by name from the resource folder, unknown names silent,
// volumes persisted only when focus is lost, music restarts; and the vibration choice.
#include <gtest/gtest.h>

#include "../engine/scene_fixture.h"
#include "audio/sound_manager.h"
#include "audio/vibration_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_backend.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using engine::PlayerPrefs;
using Kind = engine::RecordingAudioBackend::Event::Kind;

class SoundManagerTest : public engine_test::SceneTest {
  protected:
    engine::RecordingAudioBackend backend;

    void SetUp() override {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        SoundManager::ResetForTests();
        VibrationManager::ResetForTests();
        engine::Audio::SetBackend(&backend);
        engine::Audio::SetResourceFolder(std::string(TWOFOLD_BINARY_DIR) + "/assets");
    }
    void TearDown() override {
        scene.DestroyAll();
        engine::Audio::SetBackend(nullptr);
        PlayerPrefs::DeleteAll();
        // The managers' state is static: the listeners a test added point into its stack.
        SoundManager::ResetForTests();
        VibrationManager::ResetForTests();
    }
    SoundManager* MakeManager() {
        auto* go = engine::GameObject::Create("SoundManager");
        auto* m = go->AddComponent<SoundManager>();
        Step();
        return m;
    }
};

TEST_F(SoundManagerTest, PlaysKnownClipsAtTheEffectsVolumeAndIgnoresUnknownNames) {
    SoundManager::Play("Shoot");  // no instance yet: nothing, no crash
    EXPECT_TRUE(backend.OneShots().empty());

    SoundManager* m = MakeManager();
    EXPECT_TRUE(m->soundDict.contains("Shoot"));
    EXPECT_TRUE(m->soundDict.contains("music_bg"));

    SoundManager::SetSoundVolume(0.5f);
    SoundManager::Play("Shoot");
    SoundManager::Play("Shoot");  // overlapping one-shots
    SoundManager::Play("no such clip");
    SoundManager::Play("");
    EXPECT_EQ(backend.OneShots(), (std::vector<std::string>{"Shoot", "Shoot"}));
    // volume scale = effects volume on a source whose own volume is the effects volume
    EXPECT_FLOAT_EQ(backend.events().back().volume, 0.25f);
}

// Loading the volumes stores nothing; a change is stored at once, and focus loss and quit store
// them again (a change made while the preferences were closed is not lost either).
TEST_F(SoundManagerTest, VolumesAreStoredWhenChangedAndOnFocusLossAndQuit) {
    PlayerPrefs::SetFloat(SoundManager::soundKey, 0.3f);
    MakeManager();
    EXPECT_FLOAT_EQ(SoundManager::soundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume(), 1.0f);  // missing value: full volume
    EXPECT_FALSE(PlayerPrefs::HasKey("music-state-")) << "loading writes nothing";

    SoundManager::SetSoundVolume(0.7f);
    SoundManager::SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound-state-", -1), 0.7f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music-state-", -1), 0.2f);

    PlayerPrefs::DeleteKey("sound-state-");
    scene.SendApplicationFocus(false);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound-state-", -1), 0.7f);
    PlayerPrefs::DeleteKey("music-state-");
    scene.SendApplicationQuit();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music-state-", -1), 0.2f);
}

TEST_F(SoundManagerTest, MusicLoopsRestartsForTheSameNameAndIgnoresUnknownOnes) {
    MakeManager();
    SoundManager::PlayMusic("music_bg");
    SoundManager::PlayMusic("not a track");
    SoundManager::PlayMusic("music_bg");
    std::vector<Kind> kinds;
    for (const auto& e : backend.events())
        if (e.kind == Kind::MusicStart || e.kind == Kind::MusicStop) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::MusicStart, Kind::MusicStop, Kind::MusicStart}));
    EXPECT_TRUE(backend.events().back().loop);
    EXPECT_EQ(backend.events().back().clip, "music_bg");

    SoundManager::PauseBg();
    EXPECT_FALSE(backend.IsMusicPlaying());
    SoundManager::ResumeBg();
    EXPECT_TRUE(backend.IsMusicPlaying());
    EXPECT_EQ(backend.events().back().kind, Kind::MusicResume);
}

TEST_F(SoundManagerTest, VibrationSwitchStoresTheChoiceAndImpactsOnlyWhenTurnedOn) {
    PlayerPrefs::SetInt("vibration-state-", 1);
    std::vector<bool> told;
    VibrationManager::VibrationStateChangeEvent.Add([&](bool on) { told.push_back(on); });
    engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
    Step();
    EXPECT_FALSE(VibrationManager::isOn());

    VibrationManager::SwitchVibration();
    EXPECT_TRUE(VibrationManager::isOn());
    EXPECT_EQ(PlayerPrefs::GetInt("vibration-state-", -1), 0);
    EXPECT_EQ(VibrationManager::impactRequests(), 1);

    VibrationManager::SwitchVibration();
    EXPECT_EQ(PlayerPrefs::GetInt("vibration-state-", -1), 1);
    EXPECT_EQ(VibrationManager::impactRequests(), 1);
    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
}

}  // namespace
