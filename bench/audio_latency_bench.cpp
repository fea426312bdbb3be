// How long an effect takes from the play call to its first sound handed to the output device, on
// whatever SDL_AUDIODRIVER names (run with a sound server for the real two-device case): with the
// effects at rest (their own device closed, so the time includes opening it), and with music
// playing beside them. The time the device then needs to play that buffer is its own latency, not
// counted here. Counters: whether effects have a device of their own, the music's buffer in frames.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/sdl/sdl_audio_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kShot = std::string(TWOFOLD_ASSET_DIR) + "/sounds/Shoot.wav";
const std::string kMusic = std::string(TWOFOLD_ASSET_DIR) + "/sounds/music_bg.wav";

// Notes when the first buffer with sound goes out after it is armed.
struct FirstSound {
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> at{0};

    static void Tap(void* self, const int16_t* samples, int count) {
        auto* f = static_cast<FirstSound*>(self);
        if (!f->armed.load()) return;
        for (int i = 0; i < count; ++i)
            if (samples[i] != 0) {
                f->at.store(Clock::now().time_since_epoch().count());
                f->armed.store(false);
                return;
            }
    }
};

bool AtRest(const platform::SdlAudioBackend& audio) {
    for (int i = 0; i < 5000; ++i) {
        if (audio.effectsAtRest()) return true;
        SDL_Delay(2);
    }
    return false;
}

void EffectLatency(benchmark::State& state) {
    const bool withMusic = state.range(0) != 0;
    platform::SdlAudioBackend audio;
    const engine::ClipHandle shot = audio.Load(kShot), music = audio.Load(kMusic);
    if (!audio.Open()) {
        state.SkipWithError("no audio device");
        return;
    }
    if (withMusic && !audio.separateEffects()) {
        state.SkipWithError("one device: effects are mixed into the music's buffers");
        return;
    }
    if (withMusic) audio.PlayMusic(music, 0.5f, true);
    audio.PlayOneShot(shot, 0);  // decoded before timing
    FirstSound first;
    audio.SetEffectsTap(&FirstSound::Tap, &first);
    for (auto _ : state) {
        // At rest: the effects' own device closed, or the shared one asleep after a second of silence.
        if (!AtRest(audio)) {
            state.SkipWithError("the effects device never came to rest");
            break;
        }
        first.at.store(0);
        first.armed.store(true);
        const Clock::time_point start = Clock::now();
        audio.PlayOneShot(shot, 1);
        while (first.at.load() == 0) SDL_Delay(0);
        const Clock::time_point out{Clock::duration(first.at.load())};
        state.SetIterationTime(std::chrono::duration<double>(out - start).count());
    }
    audio.SetEffectsTap(nullptr, nullptr);
    state.counters["separate_effects"] = audio.separateEffects() ? 1 : 0;
    state.counters["music_buffer_frames"] = audio.musicDevice()->bufferSamples();
}
BENCHMARK(EffectLatency)
    ->ArgName("with_music")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
