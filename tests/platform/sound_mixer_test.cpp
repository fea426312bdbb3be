// The game's mixer: music streamed from a WAV file (converted, looped, ended), one-shot voices
// summed without wrapping round, and WAV files it must refuse.
#include "platform/sdl/sound_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using platform::MixFormat;
using platform::SoundMixer;

void Put16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<int>(v & 0xFFFF));
    Put16(s, static_cast<int>(v >> 16));
}

// A mono 16-bit PCM WAV of `frames` samples all `value`, with an extra chunk before the data.
std::string Wav(int rate, int frames, int value, int format = 1, int bits = 16) {
    std::string data;
    for (int i = 0; i < frames; ++i) Put16(data, value);
    std::string s = "RIFF";
    Put32(s, static_cast<uint32_t>(4 + 24 + 12 + 8 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, format);
    Put16(s, 1);
    Put32(s, static_cast<uint32_t>(rate));
    Put32(s, static_cast<uint32_t>(rate * 2));
    Put16(s, 2);
    Put16(s, bits);
    s += "LIST";
    Put32(s, 4);
    s += "INFO";
    s += "data";
    Put32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

std::string Write(const test_support::TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = (dir.path() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Reads the stream to its end (or `limit` samples); the number of samples it gave.
size_t Drain(platform::MusicStream& s, size_t limit) {
    std::vector<int16_t> buf(1024);
    size_t total = 0;
    while (total < limit) {
        const int got = s.Read(buf.data(), static_cast<int>(buf.size()));
        total += static_cast<size_t>(got);
        if (got < static_cast<int>(buf.size())) break;
    }
    return total;
}

TEST(SoundMixer, MusicStreamsConvertedToTheMixFormatAndEndsOrLoops) {
    test_support::TempDir dir;
    // Half a second at 22050 Hz mono, mixed at 44100 Hz stereo: four samples out per one in.
    const std::string path = Write(dir, "music.wav", Wav(22050, 11025, 1000));
    const MixFormat format{44100, 2};
    std::string why;
    auto once = platform::OpenWavStream(path, format, false, &why);
    ASSERT_TRUE(once) << why;
    // SDL's resampler may keep back its last few hundred frames when the file ends.
    const size_t total = Drain(*once, 1000000);
    EXPECT_LE(total, 44100u + 64);
    EXPECT_GE(total, 44100u - 4096);
    auto looped = platform::OpenWavStream(path, format, true, &why);
    ASSERT_TRUE(looped) << why;
    EXPECT_EQ(Drain(*looped, 200000), 200704u);  // still going after four times its length

    SoundMixer mixer(format);
    mixer.SetMusic(platform::OpenWavStream(path, format, false, &why), 0.5f);
    std::vector<int16_t> out(2048);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_NEAR(out[1000], 500, 8);  // half volume
    mixer.SetMusicPaused(true);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(out[1000], 0);
    mixer.SetMusicPaused(false);
    for (int i = 0; i < 40 && mixer.musicPlaying(); ++i) mixer.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_FALSE(mixer.musicPlaying());  // a music that does not loop ends by itself
}

TEST(SoundMixer, VoicesSumClampAndFreeThemselves) {
    test_support::TempDir dir;
    const MixFormat format{44100, 1};
    std::string why;
    auto loud = platform::DecodeWav(Write(dir, "loud.wav", Wav(44100, 100, 30000)), format, &why);
    ASSERT_TRUE(loud) << why;
    ASSERT_EQ(loud->samples.size(), 100u);
    SoundMixer mixer(format);
    EXPECT_TRUE(mixer.Play(loud, 1));
    EXPECT_TRUE(mixer.Play(loud, 1));
    std::vector<int16_t> out(64);
    mixer.Mix(out.data(), 64);
    EXPECT_EQ(out[10], 32767);  // 60000 clamps rather than wrapping to a negative click
    mixer.Mix(out.data(), 64);
    EXPECT_EQ(mixer.activeVoices(), 0);  // both ended after their 100 samples
    EXPECT_EQ(out[40], 0);
    for (int i = 0; i < SoundMixer::kVoices; ++i) EXPECT_TRUE(mixer.Play(loud, 0.1f));
    EXPECT_FALSE(mixer.Play(loud, 1));  // every voice busy
}

// A mono effect is kept mono (half the memory) and still sounds on both channels of a stereo
// mix, for as long as it lasts at the mix rate.
TEST(SoundMixer, AMonoEffectPlaysOnEveryChannel) {
    test_support::TempDir dir;
    const MixFormat format{44100, 2};
    std::string why;
    auto mono = platform::DecodeWav(Write(dir, "mono.wav", Wav(22050, 50, 1000)), format, &why);
    ASSERT_TRUE(mono) << why;
    EXPECT_EQ(mono->channels, 1);
    EXPECT_NEAR(static_cast<double>(mono->samples.size()), 100, 2);  // resampled, not doubled
    SoundMixer mixer(format);
    ASSERT_TRUE(mixer.Play(mono, 0.5f));
    std::vector<int16_t> out(512);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    for (int frame : {10, 40, 80}) {
        EXPECT_NEAR(out[2 * frame], 500, 8) << frame;  // left
        EXPECT_EQ(out[2 * frame + 1], out[2 * frame]) << frame;
    }
    EXPECT_EQ(out[2 * 150], 0);  // ended after its hundred frames
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(SoundMixer, RefusesWhatIsNotPcmWav) {
    test_support::TempDir dir;
    const std::string good = Wav(22050, 10, 0);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not RIFF", "RIFX" + good.substr(4)},
        {"float samples", Wav(22050, 10, 0, 3, 32)},
        {"24-bit", Wav(22050, 10, 0, 1, 24)},
        {"no data chunk", good.substr(0, 36 + 12)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(platform::OpenWavStream(Write(dir, "bad.wav", c.bytes), {44100, 2}, false, &why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
