#pragma once
// Sound through SDL's audio device and the game's own mixer (sound_mixer.h): one-shots on voices
// that overlap, music streamed from its file a block at a time. Effects are decoded on first use.
// The device opens after the first frame is on screen (the window host calls Open); music asked
// for before then starts once the device is open. Without an audio device the backend stays
// silent and says so once in the log.
// While nothing can be heard (no voice, music stopped, paused or at volume 0) for a second, or
// while the window is minimised or hidden, the device thread sleeps inside its callback instead of
// waking for every buffer; the next request to play wakes it.
#include <SDL.h>

#include <condition_variable>
#include <memory>
#include <mutex>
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
    // Whether the device thread sleeps now (nothing to hear, or the window out of sight).
    bool sleeping() const;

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
    // Minimised, hidden or restored windows (an SDL event watch, on the thread pumping events).
    static int WatchWindow(void* self, SDL_Event* event);
    // Wakes a sleeping device thread and keeps it from sleeping until the matching Release, so
    // the caller can take the device lock (a sleeping callback holds it).
    void Hold();
    void Release();
    class Awake;

    // The device thread's side, shared with the main thread under `sleep_mutex_`.
    mutable std::mutex sleep_mutex_;
    std::condition_variable wake_;
    int silent_buffers_ = 0;  // buffers in a row that were all silence
    int holds_ = 0;
    bool out_of_sight_ = false;
    bool sleeping_ = false;
    bool closing_ = false;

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
