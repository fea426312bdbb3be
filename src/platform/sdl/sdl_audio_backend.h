#pragma once
// Sound through SDL's audio output and the game's own mixer (sound_mixer.h): one-shots on voices
// that overlap, music streamed from its file a block at a time. Effects are decoded on first use.
// The devices open after the first frame is on screen (the window host calls Open); music asked
// for before then starts once they are open. Without an audio device the backend stays silent and
// says so once in the log.
// Where the system allows two devices (a sound server, which mixes them), music and effects have
// one each: music in long buffers, so its thread wakes a few times a second, and effects in short
// ones, so one starts within milliseconds of its call. The effects' device is open only while
// effects play: a sound server runs at the shortest latency of its open streams, so a resting
// short-buffer stream would wake the music's thread as often as its own. It opens on an effect
// (about a millisecond) and a closer thread shuts it after a silence (closing drains for up to
// seconds). Where only one device opens (SDL's dummy and disk drivers, a browser) music and
// effects share it, in buffers of middling length. Every device's thread sleeps while it has
// nothing to hear and while the window is minimised or hidden (audio_device.h).
#include <SDL.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sound/audio_backend.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/sound_mixer.h"

namespace platform {

class SdlAudioBackend : public engine::AudioBackend {
  public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    // Opens the devices; false (logged once) when there is none.
    bool Open();
    bool isOpen() const { return music_ != nullptr; }
    // Whether effects get a device of their own.
    bool separateEffects() const { return separate_effects_; }
    // Whether every open device's thread sleeps now (nothing to hear, or the window out of sight).
    bool sleeping() const;
    // Nothing is left of the effects: their own device closed, or the shared one asleep.
    bool effectsAtRest() const;
    // The device music plays on (and effects, where they share it); null until open.
    AudioDevice* musicDevice() { return music_.get(); }
    // Sees every buffer handed out with effects in it, on the device thread (measurements).
    void SetEffectsTap(AudioDevice::Tap tap, void* user);

    engine::ClipHandle Load(const std::string& path) override;
    void PlayOneShot(engine::ClipHandle clip, float volume) override;
    void PlayMusic(engine::ClipHandle clip, float volume, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;

  private:
    struct Clip {
        std::string path;
        std::shared_ptr<const DecodedSound> sound;
        bool failed = false;
    };
    // Music asked for before the device was tried.
    struct PendingMusic {
        engine::ClipHandle clip = 0;
        float volume = 1;
        bool loop = false;
    };
    Clip* Get(engine::ClipHandle h);
    void StartMusic(Clip& c, float volume, bool loop);
    bool OpenDevices(std::string* why);
    // The device for the next effect: the effects' own (opened if closed) or the shared one.
    // Under effects_mutex_.
    AudioDevice& EffectsDevice();
    std::unique_ptr<AudioDevice> OpenEffectsDevice(std::string* why);
    static void EffectsRested(void* self);
    void CloseRestingEffects();  // the closer thread
    // Minimised, hidden or restored windows (an SDL event watch, on the thread pumping events).
    static int WatchWindow(void* self, SDL_Event* event);

    MixFormat format_;
    std::unique_ptr<AudioDevice> music_;  // set while open; the only one where effects share it
    bool separate_effects_ = false;

    // The effects' own device, between the main thread and the closer. Lock order: effects_mutex_,
    // then a device's lock; closer_mutex_ alone.
    mutable std::mutex effects_mutex_;
    std::unique_ptr<AudioDevice> effects_;
    bool out_of_sight_ = false;
    AudioDevice::Tap tap_ = nullptr;
    void* tap_user_ = nullptr;

    std::thread closer_;
    std::mutex closer_mutex_;
    std::condition_variable closer_wake_;
    bool effects_rested_ = false;  // under closer_mutex_
    bool closer_stop_ = false;     // under closer_mutex_

    std::vector<Clip> clips_;
    PendingMusic pending_;
    bool tried_ = false;
    bool music_paused_ = false;
};

}  // namespace platform
