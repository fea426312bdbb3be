#pragma once
// Sound through SDL's audio device and the game's own mixer (sound_mixer.h): one-shots on voices
// that overlap, music streamed from its file a block at a time. Effects are decoded on first use.
// The device opens after the first frame is on screen (the window host calls Open); music asked
// for before then starts once the device is open. Without an audio device the backend stays
// silent and says so once in the log.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sound/audio_backend.h"
#include "platform/sdl/sound_mixer.h"

namespace platform {

class SdlAudioBackend : public engine::AudioBackend {
  public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    // Opens the device; false (logged once) when there is none.
    bool Open();
    bool isOpen() const { return open_; }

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
    static void Callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID device_ = 0;
    MixFormat format_;
    std::unique_ptr<SoundMixer> mixer_;  // set while open; touched under the device lock
    std::vector<Clip> clips_;
    PendingMusic pending_;
    bool open_ = false;
    bool tried_ = false;
    bool music_paused_ = false;
};

}  // namespace platform
