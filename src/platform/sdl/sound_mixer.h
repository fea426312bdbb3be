#pragma once
// The game's own mixer: a few one-shot voices over one music stream, in 16-bit samples of the
// device's format. No device here (the backend feeds SDL's audio callback from Mix), so mixing is
// testable without sound hardware. Not thread-safe: the caller locks the device around calls.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct MixFormat {
    int rate = 44100;
    int channels = 2;
};

// A sound decoded whole into the mix format's rate (short effects only: music streams). A mono
// sound stays mono, played on every channel: half the memory of a stereo copy.
struct DecodedSound {
    std::vector<int16_t> samples;  // interleaved
    int channels = 1;              // 1, or the mix format's
};
// Reads and converts a WAV file; null (with SDL's reason in `why`) when it cannot.
std::shared_ptr<const DecodedSound> DecodeWav(const std::string& path, const MixFormat& format,
                                              std::string* why);

// Samples pulled as the device needs them, converted on the way.
class MusicStream {
  public:
    virtual ~MusicStream() = default;
    // Writes up to `count` interleaved samples; fewer once it has ended.
    virtual int Read(int16_t* out, int count) = 0;
};
// A PCM WAV file read a block at a time (the file is never held whole); `loop` starts it again
// at its end. Null (with the reason in `why`) for a file that is not PCM WAV.
std::unique_ptr<MusicStream> OpenWavStream(const std::string& path, const MixFormat& format, bool loop,
                                           std::string* why);

class SoundMixer {
  public:
    static constexpr int kVoices = 16;
    explicit SoundMixer(MixFormat format) : format_(format) {}

    // Starts a one-shot on a free voice; false when all are busy.
    bool Play(std::shared_ptr<const DecodedSound> sound, float volume);
    void StopVoices();
    void SetMusic(std::unique_ptr<MusicStream> music, float volume);
    void StopMusic() { music_.reset(); }
    void SetMusicVolume(float volume) { music_volume_ = volume; }
    void SetMusicPaused(bool paused) { music_paused_ = paused; }
    bool musicPaused() const { return music_paused_; }
    // Music set, not paused and not run out.
    bool musicPlaying() const { return music_ && !music_paused_; }
    int activeVoices() const;
    // Whether the next Mix can give anything but silence.
    bool audible() const { return activeVoices() > 0 || (musicPlaying() && music_volume_ > 0); }

    // Fills `count` interleaved samples with everything playing.
    void Mix(int16_t* out, int count);

  private:
    struct Voice {
        std::shared_ptr<const DecodedSound> sound;
        size_t at = 0;
        float volume = 1;
    };
    MixFormat format_;
    Voice voices_[kVoices];
    std::unique_ptr<MusicStream> music_;
    float music_volume_ = 1;
    bool music_paused_ = false;
    std::vector<int32_t> sum_;
    std::vector<int16_t> music_buffer_;
};

}  // namespace platform
