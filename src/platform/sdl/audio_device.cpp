#include "platform/sdl/audio_device.h"

#include <algorithm>

namespace platform {
namespace {
#ifdef __EMSCRIPTEN__
// In a page the callback runs on the page's one thread, which nothing could wake: it never waits.
constexpr bool kCallbackMaySleep = false;
#else
constexpr bool kCallbackMaySleep = true;
#endif
}  // namespace

bool AudioDevice::Open(int bufferSamples, int silentBuffersBeforeSleep, std::string* why) {
    if (id_ != 0) return true;
    silent_before_sleep_ = std::max(1, silentBuffersBeforeSleep);
    closing_ = false;
    silent_buffers_ = 0;
    SDL_AudioSpec want{};
    want.freq = format_.rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(format_.channels);
    want.samples = static_cast<Uint16>(bufferSamples);
    want.callback = Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    buffer_samples_ = bufferSamples;
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

void AudioDevice::Close() {
    if (id_ == 0) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        wake_.notify_all();
    }
    SDL_CloseAudioDevice(id_);  // waits for the callback to finish
    id_ = 0;
}

void AudioDevice::SetOutOfSight(bool away) {
    const std::lock_guard<std::mutex> lock(mutex_);
    out_of_sight_ = away;
    if (!away) {
        silent_buffers_ = 0;
        wake_.notify_all();
    }
}

bool AudioDevice::sleeping() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return sleeping_;
}

void AudioDevice::SetTap(Tap tap, void* user) {
    const std::lock_guard<std::mutex> lock(mutex_);
    tap_ = tap;
    tap_user_ = user;
}

bool AudioDevice::resting() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return sleeping_ && silent_buffers_ >= silent_before_sleep_;
}

void AudioDevice::SetOnRest(void (*told)(void* user), void* user) {
    const std::lock_guard<std::mutex> lock(mutex_);
    on_rest_ = told;
    on_rest_user_ = user;
}

bool AudioDevice::MustSleep() const {
    return kCallbackMaySleep && !closing_ && (out_of_sight_ || silent_buffers_ >= silent_before_sleep_);
}

void AudioDevice::WakeIfAudible() {
    if (!mixer_.audible()) return;
    silent_buffers_ = 0;
    if (sleeping_) wake_.notify_all();
}

void AudioDevice::Callback(void* self, Uint8* stream, int len) {
    auto* d = static_cast<AudioDevice*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int count = len / static_cast<int>(sizeof(int16_t));
    std::unique_lock<std::mutex> lock(d->mutex_);
    const bool hadSound = d->mixer_.audible();
    d->mixer_.Mix(out, count);
    // Only a buffer of pure silence counts, so the thread never sleeps on the tail of a sound.
    d->silent_buffers_ = hadSound ? 0 : d->silent_buffers_ + 1;
    if (d->MustSleep()) {
        d->sleeping_ = true;
        if (d->on_rest_ && d->silent_buffers_ >= d->silent_before_sleep_) d->on_rest_(d->on_rest_user_);
        d->wake_.wait(lock, [d] { return !d->MustSleep(); });
        d->sleeping_ = false;
        // The buffer in hand is silence: what woke the thread goes out in it, at once.
        if (!hadSound) d->mixer_.Mix(out, count);
    }
    if (d->tap_) d->tap_(d->tap_user_, out, count);
}

}  // namespace platform
