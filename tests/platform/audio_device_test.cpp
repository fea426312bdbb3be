// One SDL output device on SDL's dummy driver: its thread sleeps once it has handed out enough
// silence, only a change that can be heard wakes it, and the sound that woke it goes out in the
// very buffer the thread was holding (so an effect waits for no extra buffer).
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/audio_device.h"
#include "platform/sdl/sound_mixer.h"

namespace {

const std::string kShot = std::string(TWOFOLD_ASSET_DIR) + "/sounds/Shoot.wav";

// Whether each buffer handed to the device held any sound, in order.
struct Buffers {
    std::mutex mutex;
    std::vector<bool> audible;

    static void Tap(void* self, const int16_t* samples, int count) {
        auto* b = static_cast<Buffers*>(self);
        bool any = false;
        for (int i = 0; i < count && !any; ++i) any = samples[i] != 0;
        const std::lock_guard<std::mutex> lock(b->mutex);
        b->audible.push_back(any);
    }
    std::vector<bool> Copy() {
        const std::lock_guard<std::mutex> lock(mutex);
        return audible;
    }
};

bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) SDL_Delay(5);
    return done();
}

class AudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    platform::MixFormat format_;
};

TEST_F(AudioDeviceTest, AWokenThreadHandsOutTheSoundInTheBufferItHeld) {
    std::string why;
    const auto shot = platform::DecodeWav(kShot, format_, &why);
    ASSERT_TRUE(shot) << why;
    Buffers buffers;
    {
        platform::AudioDevice device(format_);
        device.SetTap(&Buffers::Tap, &buffers);
        ASSERT_TRUE(device.Open(512, 2, &why)) << why;
        ASSERT_TRUE(Eventually([&] { return device.sleeping(); })) << "silence puts it to sleep";
        const size_t asleep = buffers.Copy().size();

        // Nothing to hear: a change stays with the sleeping thread.
        device.Update([](platform::SoundMixer& m) { m.SetMusicVolume(0.5f); });
        SDL_Delay(50);  // a few buffers' time
        EXPECT_TRUE(device.sleeping());
        EXPECT_EQ(buffers.Copy().size(), asleep) << "no buffer went out while asleep";

        EXPECT_TRUE(device.Update([&](platform::SoundMixer& m) { return m.Play(shot, 1); }));
        ASSERT_TRUE(Eventually([&] { return buffers.Copy().size() > asleep; }));
        const std::vector<bool> after = buffers.Copy();
        EXPECT_TRUE(after[asleep]) << "the first buffer after the wake-up carries the effect";
        EXPECT_TRUE(Eventually([&] { return device.sleeping(); })) << "asleep again once it has played out";
        const std::vector<bool> all = buffers.Copy();
        EXPECT_FALSE(all.back()) << "the sound's end went out before it slept";
    }  // closes while the thread sleeps
}

TEST_F(AudioDeviceTest, OutOfSightItSleepsWithSoundInHandAndGoesOnWhereItStopped) {
    std::string why;
    const auto shot = platform::DecodeWav(kShot, format_, &why);
    ASSERT_TRUE(shot) << why;
    platform::AudioDevice device(format_);
    ASSERT_TRUE(device.Open(512, 2, &why)) << why;
    // A long run of voices keeps it audible for longer than the test waits.
    device.Update([&](platform::SoundMixer& m) {
        for (int i = 0; i < platform::SoundMixer::kVoices; ++i) m.Play(shot, 0.1f);
    });
    device.SetOutOfSight(true);
    EXPECT_TRUE(Eventually([&] { return device.sleeping(); }));
    EXPECT_TRUE(device.Update([](platform::SoundMixer& m) { return m.audible(); })) << "nothing was dropped";
    device.SetOutOfSight(false);
    EXPECT_TRUE(Eventually([&] { return !device.sleeping(); }));
}

}  // namespace
