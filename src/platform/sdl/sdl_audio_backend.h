#pragma once
// Sound through SDL_mixer: one-shots on mixing channels (they overlap), music streamed from its
// file. Clips are decoded on first use. SDL_mixer itself is loaded when the device is opened (the
// window host does that after the first frame); music asked for before then starts once the device
// is open. Without an audio device the backend stays silent and says so once in the log.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/sound/audio_backend.h"

namespace platform {

struct SdlMixerLibrary;

class SdlAudioBackend : public engine::AudioBackend {
  public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    // Loads SDL_mixer and opens the device; false (logged once) when either is missing.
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
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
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

    const SdlMixerLibrary* mix_ = nullptr;  // set while open
    std::vector<Clip> clips_;
    PendingMusic pending_;
    bool open_ = false;
    bool tried_ = false;
    bool music_paused_ = false;
};

}  // namespace platform
