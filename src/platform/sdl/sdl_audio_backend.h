#pragma once
// Sound through SDL_mixer: one-shots on mixing channels (they overlap), music streamed from its
// file. Clips are decoded on first use. Without an audio device the backend stays silent and says
// so once in the log.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace platform {

class SdlAudioBackend : public engine::AudioBackend {
  public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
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
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        bool failed = false;
    };
    Clip* Get(engine::ClipHandle h);
    std::vector<Clip> clips_;
    bool open_ = false;
    bool tried_ = false;
    bool music_paused_ = false;
};

}  // namespace platform
