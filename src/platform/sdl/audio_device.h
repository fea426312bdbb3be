#pragma once
// One SDL output device fed by a SoundMixer. Its thread sleeps inside the callback while there is
// nothing to hear (after a given run of silent buffers) or while the window is out of sight, so an
// idle device costs no wake-ups at all: SDL's own pause would still wake it for every buffer. A
// change that makes the mixer audible wakes it, and what woke it goes out in the very buffer the
// thread was holding, so an effect starts within a wake-up of its call, not a buffer later.
// The mixer is guarded by this class's own lock, never SDL's device lock, which a sleeping
// callback holds.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

#include "platform/sdl/sound_mixer.h"

namespace platform {

class AudioDevice {
  public:
    // Sees every buffer as it is handed to the device, on the device thread (measurements).
    using Tap = void (*)(void* user, const int16_t* samples, int count);

    explicit AudioDevice(MixFormat format) : mixer_(format), format_(format) {}
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens and starts the default output with a period of `bufferSamples` frames; the thread
    // sleeps after `silentBuffersBeforeSleep` silent buffers in a row (at least one). False, with
    // SDL's reason in `why`, when it cannot open.
    bool Open(int bufferSamples, int silentBuffersBeforeSleep, std::string* why);
    void Close();
    bool isOpen() const { return id_ != 0; }
    // Frames per buffer the device was given.
    int bufferSamples() const { return buffer_samples_; }

    // Runs `change` on the mixer with the device thread held off; wakes a sleeping thread when
    // the mixer has become audible. Returns what `change` returns.
    template <class Change>
    auto Update(Change&& change) {
        std::unique_lock<std::mutex> lock(mutex_);
        struct Wake {
            AudioDevice& d;
            ~Wake() { d.WakeIfAudible(); }
        } wake{*this};
        return std::forward<Change>(change)(mixer_);
    }

    // Minimised or hidden: the thread sleeps, sound or not, until the window is back.
    void SetOutOfSight(bool away);
    // Whether the device thread sleeps now.
    bool sleeping() const;
    // Asleep for want of anything to hear (not only out of sight).
    bool resting() const;
    void SetTap(Tap tap, void* user);
    // Told on the device thread, under this device's lock, each time it falls asleep for want of
    // anything to hear; `told` must take no lock that is held while calling into this device.
    void SetOnRest(void (*told)(void* user), void* user);

  private:
    static void Callback(void* self, Uint8* stream, int len);
    bool MustSleep() const;
    void WakeIfAudible();  // under mutex_

    SoundMixer mixer_;
    MixFormat format_;
    SDL_AudioDeviceID id_ = 0;
    int buffer_samples_ = 0;
    int silent_before_sleep_ = 1;

    // Shared with the device thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    int silent_buffers_ = 0;  // buffers in a row that were all silence
    bool out_of_sight_ = false;
    bool sleeping_ = false;
    bool closing_ = false;
    Tap tap_ = nullptr;
    void* tap_user_ = nullptr;
    void (*on_rest_)(void*) = nullptr;
    void* on_rest_user_ = nullptr;
};

}  // namespace platform
