/*
 * Turns PCM WAV files into 16-bit samples of the mix format along two paths and adds them up for
 * the device. DecodeWav converts a short sound whole, so several voices can share one copy.
 * OpenWavStream finds the samples with ReadWavLayout and hands the open file to a WavStream, which
 * reads and converts blocks only when Mix asks for them. Mix adds music and voices in 32 bits,
 * clamps once at the end, and lets go of a stream or voice that has run out.
 */
#include "platform/sdl/sound_mixer.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Built byte by byte, so the host's byte order and the pointer's alignment do not matter: 44 AC 00
// 00 gives 0xAC44, 44100.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Where a PCM WAV file's samples are and what they are.
struct WavLayout {
    SDL_AudioSpec sampleFormat{};
    // A byte offset from the start of the file, which a looping stream seeks back to.
    Sint64 dataStart = 0;
    Sint64 dataBytes = 0;
};

// Walks the chunks in file order, skipping those it does not know, and stops at the first data
// chunk. The format must come before it. On failure `why` is set and the file stays open for the
// caller to close.
bool ReadWavLayout(SDL_RWops* rw, WavLayout& out, std::string& why) {
    uint8_t head[12];
    if (SDL_RWread(rw, head, 1, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        why = "not a WAV file";
        return false;
    }
    bool haveFormat = false;
    for (;;) {
        uint8_t chunk[8];
        if (SDL_RWread(rw, chunk, 1, 8) != 8) {
            why = "no sample data";
            return false;
        }
        // The unsigned 32-bit size is held in 64 bits, so adding it to a file position cannot
        // overflow.
        const Sint64 size = Le32(chunk + 4);
        const Sint64 body = SDL_RWtell(rw);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            uint8_t f[16];
            // A longer format chunk is fine: the first 16 bytes are read and the seek at the end
            // of the loop passes the rest.
            if (size < 16 || SDL_RWread(rw, f, 1, 16) != 16) {
                why = "a broken format chunk";
                return false;
            }
            const int bits = Le16(f + 14);
            // Format tag 1 is plain PCM. Any other tag is refused, even one that may wrap PCM
            // samples.
            if (Le16(f) != 1 || (bits != 8 && bits != 16) || Le16(f + 2) < 1 || Le16(f + 2) > 8 ||
                Le32(f + 4) == 0) {
                why = "not 8- or 16-bit PCM";
                return false;
            }
            out.sampleFormat.channels = static_cast<Uint8>(Le16(f + 2));
            out.sampleFormat.freq = static_cast<int>(Le32(f + 4));
            out.sampleFormat.format = bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                why = "sample data before the format";
                return false;
            }
            out.dataStart = body;
            const Sint64 end = SDL_RWsize(rw);
            // A header can claim more than the file holds: 1000 bytes claimed with 600 left gives
            // 600. If the file's size is unknown (negative), the claim stands and WavStream::Read
            // copes with an early end.
            out.dataBytes = end >= body ? std::min(size, end - body) : size;
            return true;
        }
        // Chunks are padded to an even length that the size does not count: 5 bytes starting at 20
        // put the next header at 26. Seeking from the body makes it irrelevant how much of the
        // chunk was read.
        if (SDL_RWseek(rw, body + size + (size & 1), RW_SEEK_SET) < 0) {
            why = "a broken chunk";
            return false;
        }
    }
}

// Owns the file and the converter and releases both. The file must already stand at dataStart,
// since the first Read does not seek.
class WavStream final : public MusicStream {
  public:
    WavStream(SDL_RWops* rw, WavLayout layout, SDL_AudioStream* convert, bool loop)
        : rw_(rw), layout_(layout), convert_(convert), loop_(loop), left_(layout.dataBytes) {}
    ~WavStream() override {
        SDL_FreeAudioStream(convert_);
        SDL_RWclose(rw_);
    }
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    // Feeds file blocks to the converter until it holds `count` samples or the file has ended,
    // then takes out what is there. After the end, further calls drain what remains and then
    // return 0.
    int Read(int16_t* out, int count) override {
        const int wanted = count * static_cast<int>(sizeof(int16_t));
        uint8_t block[4096];
        while (SDL_AudioStreamAvailable(convert_) < wanted && !ended_) {
            if (left_ <= 0) {
                // The dataBytes check keeps an empty file from rewinding for ever. The converter
                // is not flushed here, so the end of one pass runs straight on into the start of
                // the next.
                if (loop_ && layout_.dataBytes > 0 && SDL_RWseek(rw_, layout_.dataStart, RW_SEEK_SET) >= 0) {
                    left_ = layout_.dataBytes;
                } else {
                    // Resampling holds back some input while it waits for more; the flush releases
                    // that tail, which would otherwise be lost. ended_ makes this happen once.
                    SDL_AudioStreamFlush(convert_);
                    ended_ = true;
                    break;
                }
            }
            const size_t want = static_cast<size_t>(std::min<Sint64>(left_, sizeof block));
            const size_t got = SDL_RWread(rw_, block, 1, want);
            if (got == 0) {
                left_ = 0;  // a file cut short ends (or loops) here
                continue;
            }
            left_ -= static_cast<Sint64>(got);
            SDL_AudioStreamPut(convert_, block, static_cast<int>(got));
        }
        const int bytes = SDL_AudioStreamGet(convert_, out, wanted);
        return bytes > 0 ? bytes / static_cast<int>(sizeof(int16_t)) : 0;
    }

  private:
    SDL_RWops* rw_;
    WavLayout layout_;
    SDL_AudioStream* convert_;
    bool loop_;
    bool ended_ = false;
    // File bytes still to read in the current pass, not converted bytes.
    Sint64 left_;
};

}  // namespace

std::shared_ptr<const DecodedSound> DecodeWav(const std::string& path, const MixFormat& format,
                                              std::string* why) {
    SDL_AudioSpec sampleFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &sampleFormat, &buffer, &length)) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    // Only mono keeps its channel count; with a stereo mix, a six-channel file comes out as two.
    const int channels = sampleFormat.channels == 1 ? 1 : format.channels;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sampleFormat.format, sampleFormat.channels, sampleFormat.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), format.rate) < 0) {
        if (why) *why = SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // Converted in place in the sound's own buffer, then cut to what the conversion made.
    auto sound = std::make_shared<DecodedSound>();
    sound->channels = channels;
    // SDL converts in place and may need len_mult times the input on the way: 1000 bytes with a
    // factor of 4 need 4000 bytes, 2000 samples. The + 1 below rounds an odd byte count up, so the
    // copy fits.
    const size_t room = static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult));
    sound->samples.resize((room + 1) / sizeof(int16_t));
    std::memcpy(sound->samples.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = reinterpret_cast<Uint8*>(sound->samples.data());
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    // len_cvt is filled in by the conversion, so when none was needed the input length is the
    // result.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    sound->samples.resize(static_cast<size_t>(bytes) / sizeof(int16_t));
    sound->samples.shrink_to_fit();
    return sound;
}

// The file is closed here on each failure after it opens; on success it belongs to the returned
// stream.
std::unique_ptr<MusicStream> OpenWavStream(const std::string& path, const MixFormat& format, bool loop,
                                           std::string* why) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    WavLayout layout;
    std::string reason;
    if (!ReadWavLayout(rw, layout, reason) || SDL_RWseek(rw, layout.dataStart, RW_SEEK_SET) < 0) {
        // An empty reason means the layout was read and only the seek failed.
        if (why) *why = reason.empty() ? "cannot seek" : reason;
        SDL_RWclose(rw);
        return nullptr;
    }
    SDL_AudioStream* convert =
        SDL_NewAudioStream(layout.sampleFormat.format, layout.sampleFormat.channels, layout.sampleFormat.freq,
                           AUDIO_S16SYS, static_cast<Uint8>(format.channels), format.rate);
    if (!convert) {
        if (why) *why = SDL_GetError();
        SDL_RWclose(rw);
        return nullptr;
    }
    return std::make_unique<WavStream>(rw, layout, convert, loop);
}

// Takes the first voice without a sound and never cuts off a busy one. A null or empty sound is
// refused too, which Mix relies on.
bool SoundMixer::Play(std::shared_ptr<const DecodedSound> sound, float volume) {
    if (!sound || sound->samples.empty()) return false;
    for (Voice& v : voices_) {
        if (v.sound) continue;
        v.sound = std::move(sound);
        v.at = 0;
        v.volume = std::clamp(volume, 0.0f, 1.0f);
        return true;
    }
    return false;
}

void SoundMixer::StopVoices() {
    for (Voice& v : voices_) v.sound.reset();
}

// Destroys the previous stream and clears any pause, so new music starts at once. The volume is
// kept as given; Mix clamps it.
void SoundMixer::SetMusic(std::unique_ptr<MusicStream> music, float volume) {
    music_ = std::move(music);
    music_volume_ = volume;
    music_paused_ = false;
}

int SoundMixer::activeVoices() const {
    return static_cast<int>(std::count_if(std::begin(voices_), std::end(voices_),
                                          [](const Voice& v) { return v.sound != nullptr; }));
}

void SoundMixer::Mix(int16_t* out, int count) {
    if (count <= 0) return;
    // 32 bits leave ample room: 16 voices and the music at full level reach 17 * 32768 = 557056.
    sum_.assign(static_cast<size_t>(count), 0);
    if (music_ && !music_paused_) {
        music_buffer_.resize(static_cast<size_t>(count));
        const int got = music_->Read(music_buffer_.data(), count);
        // Volume in 256ths, for integer arithmetic: 0.5 becomes 128 and a sample of 1000 becomes
        // 500, while 1.0 leaves it unchanged.
        const auto gain = static_cast<int32_t>(std::clamp(music_volume_, 0.0f, 1.0f) * 256);
        for (int i = 0; i < got; ++i)
            sum_[static_cast<size_t>(i)] += music_buffer_[static_cast<size_t>(i)] * gain / 256;
        if (got < count) music_.reset();  // ran out: a music that does not loop has ended
    }
    for (Voice& v : voices_) {
        if (!v.sound) continue;
        const auto& s = v.sound->samples;
        const auto gain = static_cast<int32_t>(v.volume * 256);
        // A mono sound gives each of its samples to every channel of a frame.
        const size_t spread = v.sound->channels == 1 ? static_cast<size_t>(std::max(1, format_.channels)) : 1;
        // Counted in the sound's own samples: 1024 output samples in stereo take 512 from a mono
        // sound. `at` stays below the size while a voice is busy, so the subtraction cannot wrap.
        const size_t n = std::min(static_cast<size_t>(count) / spread, s.size() - v.at);
        for (size_t i = 0; i < n; ++i) {
            const int32_t sample = s[v.at + i] * gain / 256;
            for (size_t c = 0; c < spread; ++c) sum_[i * spread + c] += sample;
        }
        v.at += n;
        // Dropping the reference frees the voice for Play.
        if (v.at >= s.size()) v.sound.reset();
    }
    // Clamping makes loud overlaps saturate: 30000 + 10000 gives 32767, where a plain cast would
    // wrap to -25536.
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[static_cast<size_t>(i)], -32768, 32767));
}

}  // namespace platform
