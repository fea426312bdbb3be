/*
 * Connects the engine's sound calls to a mixer that SDL's audio callback drains on another thread.
 * The first Open settles whether the backend is open or silent; until then a music request is
 * parked in pending_ and one-shots are dropped. Afterwards, files are read outside the device
 * lock, which is held just for the change to the mixer.
 */
#include "platform/sdl/sdl_audio_backend.h"

#include <algorithm>

#include "engine/log/log.h"

namespace platform {
namespace {
// Holds the audio callback off while the mixer changes.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(d_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID d_;
};
}  // namespace

// The device must close before mixer_ goes, because Callback uses mixer_ without a check. If the
// device did not open, there is nothing to undo here: a failed Open cleans up after itself.
SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL holds the device lock while this runs, so it takes none. len is in bytes and Mix gets a
// count of 16-bit samples over all channels: 4096 bytes are 2048 samples, or 1024 stereo frames.
void SdlAudioBackend::Callback(void* self, Uint8* stream, int len) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    b->mixer_->Mix(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)));
}

// Later calls return the first outcome, so a failed device is not tried again.
bool SdlAudioBackend::Open() {
    if (tried_) return open_;
    tried_ = true;
    const PendingMusic pending = pending_;
    const bool paused = music_paused_;
    pending_ = {};
    music_paused_ = false;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning(std::string("No audio device, the game runs silently: ") + SDL_GetError());
        return false;
    }
    mixer_ = std::make_unique<SoundMixer>(format_);
    SDL_AudioSpec want{};
    want.freq = format_.rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(format_.channels);
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        engine::Debug::LogWarning(std::string("No audio device, the game runs silently: ") + SDL_GetError());
        mixer_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Must be set before the parked music starts, or PauseMusic would not reach the mixer.
    open_ = true;
    if (Clip* c = Get(pending.clip)) {
        StartMusic(*c, pending.volume, pending.loop);
        // StartMusic clears the pause flag, so an earlier pause has to be applied after it.
        if (paused) PauseMusic();
    }
    // SDL opens a device paused; the callback starts here, with the mixer and any parked music in
    // place.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// A handle is the index plus one, and 0 means no clip: handle 3 is clips_[2]. The pointer is good
// until the next Load, which may move the vector's elements.
SdlAudioBackend::Clip* SdlAudioBackend::Get(engine::ClipHandle h) {
    return h == 0 || h > clips_.size() ? nullptr : &clips_[h - 1];
}

// Stores the path without touching the file, so a bad file is noticed at first play. Loading the
// same path twice gives two handles.
engine::ClipHandle SdlAudioBackend::Load(const std::string& path) {
    clips_.push_back({path});
    return static_cast<engine::ClipHandle>(clips_.size());
}

void SdlAudioBackend::PlayOneShot(engine::ClipHandle h, float volume) {
    Clip* c = Get(h);
    if (!open_ || !c || c->failed) return;
    if (!c->sound) {
        std::string why;
        c->sound = DecodeWav(c->path, format_, &why);
        if (!c->sound) {
            // The mark keeps later plays from reading and logging again, and bars the clip from
            // music as well.
            c->failed = true;
            engine::Debug::LogWarning("Sound could not be loaded: " + c->path + ": " + why);
            return;
        }
    }
    const DeviceLock lock(device_);
    mixer_->Play(c->sound, volume);
}

void SdlAudioBackend::PlayMusic(engine::ClipHandle h, float volume, bool loop) {
    Clip* c = Get(h);
    if (!c || c->failed) return;
    if (!tried_) {
        pending_ = {h, volume, loop};
        music_paused_ = false;
        return;
    }
    if (open_) StartMusic(*c, volume, loop);
}

void SdlAudioBackend::StartMusic(Clip& c, float volume, bool loop) {
    if (c.failed) return;
    std::string why;
    // Opened before the lock so that file access does not hold up the callback. On failure the
    // music already playing goes on.
    std::unique_ptr<MusicStream> stream = OpenWavStream(c.path, format_, loop, &why);
    if (!stream) {
        c.failed = true;
        engine::Debug::LogWarning("Music could not be loaded: " + c.path + ": " + why);
        return;
    }
    const DeviceLock lock(device_);
    mixer_->SetMusic(std::move(stream), std::clamp(volume, 0.0f, 1.0f));
    music_paused_ = false;
}

void SdlAudioBackend::StopMusic() {
    if (open_) {
        const DeviceLock lock(device_);
        mixer_->StopMusic();
    }
    pending_ = {};
    music_paused_ = false;
}
void SdlAudioBackend::PauseMusic() {
    if (open_) {
        const DeviceLock lock(device_);
        mixer_->SetMusicPaused(true);
    }
    music_paused_ = true;
}
void SdlAudioBackend::ResumeMusic() {
    if (open_) {
        const DeviceLock lock(device_);
        mixer_->SetMusicPaused(false);
    }
    music_paused_ = false;
}
bool SdlAudioBackend::IsMusicPlaying() const {
    // Parked music counts as playing, so a caller asking before the device opens does not request
    // it again.
    if (!tried_) return pending_.clip != 0 && !music_paused_;
    if (!open_) return false;
    const DeviceLock lock(device_);
    return mixer_->musicPlaying() && !music_paused_;
}
void SdlAudioBackend::SetMusicVolume(float volume) {
    if (open_) {
        const DeviceLock lock(device_);
        mixer_->SetMusicVolume(std::clamp(volume, 0.0f, 1.0f));
    }
    // Stored as given, because StartMusic clamps it to 0..1.
    if (!tried_) pending_.volume = volume;
}

}  // namespace platform
