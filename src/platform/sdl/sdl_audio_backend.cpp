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
// Samples a device buffer holds: its period, and the device thread's wake-ups (43 a second).
constexpr int kBufferSamples = 1024;
// Silence this long, at the format's rate, lets the device thread sleep.
constexpr int kSilentBuffersBeforeSleep = 44100 / kBufferSamples;
}  // namespace

// Hold for the length of a scope: every public call that touches the mixer.
class SdlAudioBackend::Awake {
  public:
    explicit Awake(SdlAudioBackend& b) : b_(b) { b_.Hold(); }
    ~Awake() { b_.Release(); }
    Awake(const Awake&) = delete;
    Awake& operator=(const Awake&) = delete;

  private:
    SdlAudioBackend& b_;
};

void SdlAudioBackend::Hold() {
    const std::lock_guard<std::mutex> lock(sleep_mutex_);
    ++holds_;
    silent_buffers_ = 0;
    wake_.notify_all();
}

void SdlAudioBackend::Release() {
    const std::lock_guard<std::mutex> lock(sleep_mutex_);
    --holds_;
}

bool SdlAudioBackend::sleeping() const {
    const std::lock_guard<std::mutex> lock(sleep_mutex_);
    return sleeping_;
}

int SdlAudioBackend::WatchWindow(void* self, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    const Uint8 e = event->window.event;
    const bool away = e == SDL_WINDOWEVENT_MINIMIZED || e == SDL_WINDOWEVENT_HIDDEN;
    const bool back = e == SDL_WINDOWEVENT_RESTORED || e == SDL_WINDOWEVENT_SHOWN ||
                      e == SDL_WINDOWEVENT_MAXIMIZED || e == SDL_WINDOWEVENT_EXPOSED;
    if (!away && !back) return 1;
    auto* b = static_cast<SdlAudioBackend*>(self);
    const std::lock_guard<std::mutex> lock(b->sleep_mutex_);
    b->out_of_sight_ = away;
    if (back) {
        b->silent_buffers_ = 0;
        b->wake_.notify_all();
    }
    return 1;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    SDL_DelEventWatch(WatchWindow, this);
    {
        const std::lock_guard<std::mutex> lock(sleep_mutex_);
        closing_ = true;
        wake_.notify_all();
    }
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int len) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    b->mixer_->Mix(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)));
    const bool audible = b->mixer_->audible();
    std::unique_lock<std::mutex> lock(b->sleep_mutex_);
    b->silent_buffers_ = audible ? 0 : b->silent_buffers_ + 1;
    // Sleeps here, this silent buffer still in hand, until a request to play or the window
    // coming back; the device lock stays held meanwhile, so callers Hold first.
    auto mustSleep = [b] {
        return !b->closing_ && b->holds_ == 0 &&
               (b->out_of_sight_ || b->silent_buffers_ >= kSilentBuffersBeforeSleep);
    };
    if (!mustSleep()) return;
    b->sleeping_ = true;
    b->wake_.wait(lock, [&] { return !mustSleep(); });
    b->sleeping_ = false;
}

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
    want.samples = kBufferSamples;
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
    open_ = true;
    SDL_AddEventWatch(WatchWindow, this);
    const Awake awake(*this);
    if (Clip* c = Get(pending.clip)) {
        StartMusic(*c, pending.volume, pending.loop);
        if (paused) PauseMusic();
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudioBackend::Clip* SdlAudioBackend::Get(engine::ClipHandle h) {
    return h == 0 || h > clips_.size() ? nullptr : &clips_[h - 1];
}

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
            c->failed = true;
            engine::Debug::LogWarning("Sound could not be loaded: " + c->path + ": " + why);
            return;
        }
    }
    if (volume <= 0) return;  // effects off: nothing to wake the device for
    const Awake awake(*this);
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
    std::unique_ptr<MusicStream> stream = OpenWavStream(c.path, format_, loop, &why);
    if (!stream) {
        c.failed = true;
        engine::Debug::LogWarning("Music could not be loaded: " + c.path + ": " + why);
        return;
    }
    const Awake awake(*this);
    const DeviceLock lock(device_);
    mixer_->SetMusic(std::move(stream), std::clamp(volume, 0.0f, 1.0f));
    music_paused_ = false;
}

void SdlAudioBackend::StopMusic() {
    if (open_) {
        const Awake awake(*this);
        const DeviceLock lock(device_);
        mixer_->StopMusic();
    }
    pending_ = {};
    music_paused_ = false;
}
void SdlAudioBackend::PauseMusic() {
    if (open_) {
        const Awake awake(*this);
        const DeviceLock lock(device_);
        mixer_->SetMusicPaused(true);
    }
    music_paused_ = true;
}
void SdlAudioBackend::ResumeMusic() {
    if (open_) {
        const Awake awake(*this);
        const DeviceLock lock(device_);
        mixer_->SetMusicPaused(false);
    }
    music_paused_ = false;
}
bool SdlAudioBackend::IsMusicPlaying() const {
    if (!tried_) return pending_.clip != 0 && !music_paused_;
    if (!open_) return false;
    const Awake awake(const_cast<SdlAudioBackend&>(*this));
    const DeviceLock lock(device_);
    return mixer_->musicPlaying() && !music_paused_;
}
void SdlAudioBackend::SetMusicVolume(float volume) {
    if (open_) {
        const Awake awake(*this);
        const DeviceLock lock(device_);
        mixer_->SetMusicVolume(std::clamp(volume, 0.0f, 1.0f));
    }
    if (!tried_) pending_.volume = volume;
}

}  // namespace platform
