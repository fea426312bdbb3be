// The SDL sound backend on SDL's dummy and a missing audio driver: the device opens after the first
// frame, so music the game starts before then must begin once the device is open, in the state the
// game left it; without a device everything stays silent and the log says so once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "platform/sdl/sdl_audio_backend.h"

namespace {

const std::string kMusic = std::string(TWOFOLD_ASSET_DIR) + "/sounds/music_bg.wav";
const std::string kShot = std::string(TWOFOLD_ASSET_DIR) + "/sounds/Shoot.wav";

class SdlAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        token_ = engine::Debug::AddListener([this](engine::LogLevel level, const std::string& message) {
            if (level == engine::LogLevel::Warning) warnings_.push_back(message);
        });
    }
    void TearDown() override {
        engine::Debug::RemoveListener(token_);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // Overrides SDL_AUDIODRIVER from the environment for this process.
    static void UseDriver(const char* name) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    }

    std::vector<std::string> warnings_;
    uint64_t token_ = 0;
};

TEST_F(SdlAudioBackendTest, MusicAskedForBeforeTheDeviceOpensFollowsTheGamesLastRequest) {
    struct Case {
        const char* name;
        void (*before)(platform::SdlAudioBackend&, engine::ClipHandle);
        bool playingAfterOpen;
    };
    const Case cases[] = {
        {"played", [](platform::SdlAudioBackend& a, engine::ClipHandle h) { a.PlayMusic(h, 0.4f, true); },
         true},
        {"played then paused",
         [](platform::SdlAudioBackend& a, engine::ClipHandle h) {
             a.PlayMusic(h, 0.4f, true);
             a.PauseMusic();
         },
         false},
        {"played then stopped",
         [](platform::SdlAudioBackend& a, engine::ClipHandle h) {
             a.PlayMusic(h, 0.4f, true);
             a.StopMusic();
         },
         false},
        {"never played", [](platform::SdlAudioBackend&, engine::ClipHandle) {}, false},
    };
    UseDriver("dummy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SdlAudioBackend audio;
        const engine::ClipHandle music = audio.Load(kMusic);
        c.before(audio, music);
        EXPECT_EQ(audio.IsMusicPlaying(), c.playingAfterOpen);  // what the game sees meanwhile
        ASSERT_TRUE(audio.Open());
        EXPECT_EQ(audio.IsMusicPlaying(), c.playingAfterOpen);
        audio.PlayOneShot(audio.Load(kShot), 1);
        audio.ResumeMusic();  // a paused request resumes like paused music
        EXPECT_EQ(audio.IsMusicPlaying(),
                  std::string(c.name) == "played" || std::string(c.name) == "played then paused");
    }
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(SdlAudioBackendTest, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
    UseDriver("no-such-driver");
    platform::SdlAudioBackend audio;
    const engine::ClipHandle music = audio.Load(kMusic);
    audio.PlayMusic(music, 1, true);
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.isOpen());
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.PlayMusic(music, 1, true);
    audio.PlayOneShot(audio.Load(kShot), 1);
    audio.ResumeMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("No audio device"), std::string::npos) << warnings_[0];
}

}  // namespace
