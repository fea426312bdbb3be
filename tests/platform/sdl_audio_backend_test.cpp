// The SDL sound backend on SDL's dummy and a missing audio driver: the device opens after the first
// frame, so music the game starts before then must begin once the device is open, in the state the
// game left it; without a device everything stays silent and the log says so once. With nothing to
// hear, or the window out of sight, the device thread sleeps until there is. The dummy driver has
// one device, which music and effects share.
#include <gtest/gtest.h>

#include <SDL.h>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "support/temp_dir.h"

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
        // The dummy driver has one device: the effects' own is given up and they share it.
        EXPECT_FALSE(audio.separateEffects());
        EXPECT_EQ(audio.IsMusicPlaying(), c.playingAfterOpen);
        audio.PlayOneShot(audio.Load(kShot), 1);
        audio.ResumeMusic();  // a paused request resumes like paused music
        EXPECT_EQ(audio.IsMusicPlaying(),
                  std::string(c.name) == "played" || std::string(c.name) == "played then paused");
    }
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

// Waits (a generous while: the dummy device runs in real time) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) SDL_Delay(5);
    return done();
}

void SendWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

TEST_F(SdlAudioBackendTest, TheDeviceThreadSleepsWhileNothingCanBeHeard) {
    UseDriver("dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    {
        platform::SdlAudioBackend audio;
        const engine::ClipHandle music = audio.Load(kMusic), shot = audio.Load(kShot);
        ASSERT_TRUE(audio.Open());
        EXPECT_TRUE(Eventually([&] { return audio.sleeping(); })) << "nothing plays";
        audio.PlayOneShot(shot, 0);
        EXPECT_TRUE(audio.sleeping()) << "an effect with the sound off wakes nothing";
        audio.PlayOneShot(shot, 1);
        EXPECT_TRUE(Eventually([&] { return !audio.sleeping(); })) << "an effect wakes it";
        audio.PlayMusic(music, 0.5f, true);
        SDL_Delay(100);
        EXPECT_FALSE(audio.sleeping()) << "music plays";
        audio.SetMusicVolume(0);
        EXPECT_TRUE(Eventually([&] { return audio.sleeping(); })) << "music at volume 0";
        audio.SetMusicVolume(0.5f);
        EXPECT_TRUE(Eventually([&] { return !audio.sleeping(); }));
        SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        EXPECT_TRUE(Eventually([&] { return audio.sleeping(); })) << "minimised, music and all";
        SendWindowEvent(SDL_WINDOWEVENT_RESTORED);
        EXPECT_TRUE(Eventually([&] { return !audio.sleeping(); })) << "back on screen";
        EXPECT_TRUE(audio.IsMusicPlaying());
        SendWindowEvent(SDL_WINDOWEVENT_HIDDEN);
        EXPECT_TRUE(Eventually([&] { return audio.sleeping(); }));
    }  // closes while the thread sleeps
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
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

#ifndef __EMSCRIPTEN__
// Music and effects on a device each need room for two, which SDL's dummy driver does not have: a
// PulseAudio server of the test's own (a null sink, its socket in a temporary folder) has. Skipped
// where pulseaudio is not installed.
class SeparateEffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v pulseaudio >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "pulseaudio is not installed";
        const std::string socket = (dir_ / "native").string();
        const std::string module = "module-native-protocol-unix socket=" + socket + " auth-anonymous=1";
        const std::string home = "HOME=" + dir_.path().string(),
                          runtime = "XDG_RUNTIME_DIR=" + dir_.path().string();
        const char* args[] = {"pulseaudio",        "-n",   "--daemonize=no",   "--exit-idle-time=-1",
                              "--use-pid-file=no", "-L",   "module-null-sink", "-L",
                              module.c_str(),      nullptr};
        const char* env[] = {home.c_str(), runtime.c_str(), "PATH=/usr/bin:/bin", nullptr};
        server_ = fork();
        if (server_ == 0) {
            const int quiet = open("/dev/null", O_RDWR);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execvpe("pulseaudio", const_cast<char**>(args), const_cast<char**>(env));
            _exit(127);
        }
        ASSERT_GT(server_, 0);
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) SDL_Delay(10);
        ASSERT_TRUE(std::filesystem::exists(socket)) << "the sound server did not start";
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pulseaudio", SDL_HINT_OVERRIDE);
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        unsetenv("PULSE_SERVER");
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    test_support::TempDir dir_{"twofold-pulse"};
    pid_t server_ = -1;
};

// Whether a buffer with sound went to the effects' device since it was armed.
struct HeardEffect {
    std::atomic<bool> heard{false};
    static void Tap(void* self, const int16_t* samples, int count) {
        for (int i = 0; i < count; ++i)
            if (samples[i] != 0) {
                static_cast<HeardEffect*>(self)->heard = true;
                return;
            }
    }
};

bool EventuallyWithin(int seconds, const std::function<bool()>& done) {
    for (int i = 0; i < seconds * 100 && !done(); ++i) SDL_Delay(10);
    return done();
}

TEST_F(SeparateEffectsTest, EffectsHaveADeviceOnlyWhilePlayingAndTheMusicKeepsItsOwn) {
    platform::SdlAudioBackend audio;
    const engine::ClipHandle music = audio.Load(kMusic), shot = audio.Load(kShot);
    ASSERT_TRUE(audio.Open());
    ASSERT_TRUE(audio.separateEffects());
    audio.PlayMusic(music, 0.5f, true);
    EXPECT_TRUE(EventuallyWithin(10, [&] { return audio.effectsAtRest(); }))
        << "the effects' device closes after its silence";

    HeardEffect effect;
    audio.SetEffectsTap(&HeardEffect::Tap, &effect);
    audio.PlayOneShot(shot, 1);
    EXPECT_FALSE(audio.effectsAtRest()) << "an effect opens it again";
    EXPECT_TRUE(EventuallyWithin(5, [&] { return effect.heard.load(); })) << "and goes out on it";
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.musicDevice()->sleeping()) << "the music plays on beside it";
    EXPECT_TRUE(EventuallyWithin(10, [&] { return audio.effectsAtRest(); }))
        << "closed again once played out";
    audio.SetEffectsTap(nullptr, nullptr);

    audio.SetMusicVolume(0);
    EXPECT_TRUE(EventuallyWithin(5, [&] { return audio.sleeping(); })) << "nothing to hear: no thread awake";
}
#endif  // __EMSCRIPTEN__

}  // namespace
