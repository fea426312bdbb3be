#include "platform/sdl/sdl_audio_backend.h"

#include <algorithm>

#include "engine/log/log.h"

namespace platform {
namespace {
// Frames per buffer, at 44.1 kHz. Music: ~372 ms, which PulseAudio serves with about 6 wake-ups
// a second in the game (it wakes SDL's thread more than once a buffer: 12288 frames took 13 to
// 16, 4096 over 20); a change of the music's volume is heard up to two buffers later. Effects:
// ~12 ms, the most an effect waits for a thread already awake. One device for both: ~23 ms.
constexpr int kMusicBufferSamples = 16384;
constexpr int kEffectsBufferSamples = 512;
constexpr int kSharedBufferSamples = 1024;
// Silence before a device's thread sleeps: about a second for music and a shared device (a track
// between loops, a volume being dragged), half a second for effects, whose device then closes.
constexpr int kMusicSilentBuffers = 44100 / kMusicBufferSamples;
constexpr int kEffectsSilentBuffers = 44100 / kEffectsBufferSamples / 2;
constexpr int kSharedSilentBuffers = 44100 / kSharedBufferSamples;
#ifdef __EMSCRIPTEN__
// A page plays through one audio context, and has no thread to close a device on.
constexpr bool kTrySeparateEffects = false;
#else
constexpr bool kTrySeparateEffects = true;
#endif
}  // namespace

int SdlAudioBackend::WatchWindow(void* self, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    const Uint8 e = event->window.event;
    const bool away = e == SDL_WINDOWEVENT_MINIMIZED || e == SDL_WINDOWEVENT_HIDDEN;
    const bool back = e == SDL_WINDOWEVENT_RESTORED || e == SDL_WINDOWEVENT_SHOWN ||
                      e == SDL_WINDOWEVENT_MAXIMIZED || e == SDL_WINDOWEVENT_EXPOSED;
    if (!away && !back) return 1;
    auto* b = static_cast<SdlAudioBackend*>(self);
    b->music_->SetOutOfSight(away);
    const std::lock_guard<std::mutex> lock(b->effects_mutex_);
    b->out_of_sight_ = away;
    if (b->effects_) b->effects_->SetOutOfSight(away);
    return 1;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!music_) return;
    SDL_DelEventWatch(WatchWindow, this);
    if (closer_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(closer_mutex_);
            closer_stop_ = true;
        }
        closer_wake_.notify_all();
        closer_.join();
    }
    effects_.reset();
    music_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::sleeping() const {
    if (!music_ || !music_->sleeping()) return false;
    const std::lock_guard<std::mutex> lock(effects_mutex_);
    return !effects_ || effects_->sleeping();
}

bool SdlAudioBackend::effectsAtRest() const {
    if (!music_) return true;
    if (!separate_effects_) return music_->resting();
    const std::lock_guard<std::mutex> lock(effects_mutex_);
    return effects_ == nullptr;
}

void SdlAudioBackend::SetEffectsTap(AudioDevice::Tap tap, void* user) {
    const std::lock_guard<std::mutex> lock(effects_mutex_);
    tap_ = tap;
    tap_user_ = user;
    if (effects_) effects_->SetTap(tap, user);
    if (music_ && !separate_effects_) music_->SetTap(tap, user);
}

std::unique_ptr<AudioDevice> SdlAudioBackend::OpenEffectsDevice(std::string* why) {
    auto device = std::make_unique<AudioDevice>(format_);
    device->SetOutOfSight(out_of_sight_);
    device->SetTap(tap_, tap_user_);
    device->SetOnRest(EffectsRested, this);
    if (!device->Open(kEffectsBufferSamples, kEffectsSilentBuffers, why)) return nullptr;
    return device;
}

void SdlAudioBackend::EffectsRested(void* self) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    {
        const std::lock_guard<std::mutex> lock(b->closer_mutex_);
        b->effects_rested_ = true;
    }
    b->closer_wake_.notify_all();
}

void SdlAudioBackend::CloseRestingEffects() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(closer_mutex_);
            closer_wake_.wait(lock, [this] { return closer_stop_ || effects_rested_; });
            if (closer_stop_) return;
            effects_rested_ = false;
        }
        std::unique_ptr<AudioDevice> done;
        {
            const std::lock_guard<std::mutex> lock(effects_mutex_);
            // An effect played since it fell asleep keeps it.
            if (effects_ && effects_->resting()) done = std::move(effects_);
        }
        done.reset();  // drains and closes, off the main thread
    }
}

bool SdlAudioBackend::OpenDevices(std::string* why) {
    if (kTrySeparateEffects) {
        // Both at once tell whether the system has room for two; the effects' closes at rest.
        std::unique_ptr<AudioDevice> effects = OpenEffectsDevice(why);
        auto music = std::make_unique<AudioDevice>(format_);
        if (effects && music->Open(kMusicBufferSamples, kMusicSilentBuffers, why)) {
            music_ = std::move(music);
            effects_ = std::move(effects);
            separate_effects_ = true;
            closer_ = std::thread([this] { CloseRestingEffects(); });
            return true;
        }
    }
    auto shared = std::make_unique<AudioDevice>(format_);
    if (!shared->Open(kSharedBufferSamples, kSharedSilentBuffers, why)) return false;
    shared->SetTap(tap_, tap_user_);
    music_ = std::move(shared);
    return true;
}

bool SdlAudioBackend::Open() {
    if (tried_) return isOpen();
    tried_ = true;
    const PendingMusic pending = pending_;
    const bool paused = music_paused_;
    pending_ = {};
    music_paused_ = false;

    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning(std::string("No audio device, the game runs silently: ") + SDL_GetError());
        return false;
    }
    if (!OpenDevices(&why)) {
        engine::Debug::LogWarning("No audio device, the game runs silently: " + why);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AddEventWatch(WatchWindow, this);
    if (Clip* c = Get(pending.clip)) {
        StartMusic(*c, pending.volume, pending.loop);
        if (paused) PauseMusic();
    }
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

AudioDevice& SdlAudioBackend::EffectsDevice() {
    if (!separate_effects_) return *music_;
    // A device that will not open now leaves the effect to the music's, which mixes voices too.
    if (!effects_) effects_ = OpenEffectsDevice(nullptr);
    return effects_ ? *effects_ : *music_;
}

void SdlAudioBackend::PlayOneShot(engine::ClipHandle h, float volume) {
    Clip* c = Get(h);
    if (!isOpen() || !c || c->failed) return;
    if (!c->sound) {
        std::string why;
        c->sound = DecodeWav(c->path, format_, &why);
        if (!c->sound) {
            c->failed = true;
            engine::Debug::LogWarning("Sound could not be loaded: " + c->path + ": " + why);
            return;
        }
    }
    if (volume <= 0) return;  // effects off: nothing to wake a device for
    const std::lock_guard<std::mutex> lock(effects_mutex_);
    EffectsDevice().Update([&](SoundMixer& m) { return m.Play(c->sound, volume); });
}
void SdlAudioBackend::PlayMusic(engine::ClipHandle h, float volume, bool loop) {
    Clip* c = Get(h);
    if (!c || c->failed) return;
    if (!tried_) {
        pending_ = {h, volume, loop};
        music_paused_ = false;
        return;
    }
    if (isOpen()) StartMusic(*c, volume, loop);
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
    music_->Update([&](SoundMixer& m) { m.SetMusic(std::move(stream), std::clamp(volume, 0.0f, 1.0f)); });
    music_paused_ = false;
}

void SdlAudioBackend::StopMusic() {
    if (music_) music_->Update([](SoundMixer& m) { m.StopMusic(); });
    pending_ = {};
    music_paused_ = false;
}
void SdlAudioBackend::PauseMusic() {
    if (music_) music_->Update([](SoundMixer& m) { m.SetMusicPaused(true); });
    music_paused_ = true;
}
void SdlAudioBackend::ResumeMusic() {
    if (music_) music_->Update([](SoundMixer& m) { m.SetMusicPaused(false); });
    music_paused_ = false;
}
bool SdlAudioBackend::IsMusicPlaying() const {
    if (!tried_) return pending_.clip != 0 && !music_paused_;
    if (!music_) return false;
    return music_->Update([](SoundMixer& m) { return m.musicPlaying(); }) && !music_paused_;
}
void SdlAudioBackend::SetMusicVolume(float volume) {
    if (music_) music_->Update([&](SoundMixer& m) { m.SetMusicVolume(std::clamp(volume, 0.0f, 1.0f)); });
    if (!tried_) pending_.volume = volume;
}

}  // namespace platform
