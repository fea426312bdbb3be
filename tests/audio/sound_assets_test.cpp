// Checks the synthesised sound clips in the build's asset folder against the sound list: every clip
// is a well-formed PCM WAV, audible, unclipped and click-free, the combo chimes rise with the combo
// length, and the music is long enough and loops without a jump.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads the sound list and the clips it names from the build's asset folder and measures them,
// without an audio device. The fixture parses the list once for the suite; each test then loads
// clips through LoadWav, which checks the header strictly and hands back raw samples. Loudness and
// edge checks work on those samples directly, while the combo chimes are compared by their
// spectral centroid. A clip that fails to load comes back without samples, and tests have to check
// for that before measuring it.
const std::filesystem::path kAssetDir = std::filesystem::path(TWOFOLD_BINARY_DIR) / "assets";

// A decoded 16-bit clip. Frames and Seconds divide by channels and rate, which are zero until
// LoadWav has read a format chunk, so they must not be called on a clip that failed to load.
struct WavClip {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / rate; }
};

// Assembles a little-endian number of up to four bytes: 44 AC 00 00 in hex gives 0xAC44, which is
// 44100. It does no bounds check, so callers compare against the file size first.
std::uint32_t ReadLE(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Parses a RIFF/WAVE file and checks that its header fields agree with each other and with the file
// size. Returns an empty string on success, else what is wrong.
std::string LoadWav(const std::filesystem::path& path, WavClip& clip) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open";
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // 44 bytes is the smallest usual layout: 12 for the RIFF header, 24 for the format chunk and 8
    // for the data chunk's header. It also keeps the fixed offsets read below inside the buffer.
    if (bytes.size() < 44) return "shorter than a WAV header";
    if (std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return "no RIFF tag";
    if (std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") return "no WAVE tag";
    // The stored size does not count the tag and the size field themselves, hence the 8.
    if (ReadLE(bytes, 4, 4) != bytes.size() - 8) return "RIFF size does not match the file size";

    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = ReadLE(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Checked before the chunk is read, so the reads below cannot run off the end of a
        // truncated file.
        if (body + size > bytes.size()) return "chunk '" + id + "' runs past the end of the file";
        if (id == "fmt ") {
            if (size < 16) return "fmt chunk too short";
            if (ReadLE(bytes, body, 2) != 1) return "not PCM";
            clip.channels = static_cast<int>(ReadLE(bytes, body + 2, 2));
            clip.rate = static_cast<int>(ReadLE(bytes, body + 4, 4));
            const std::uint32_t byteRate = ReadLE(bytes, body + 8, 4);
            const std::uint32_t blockAlign = ReadLE(bytes, body + 12, 2);
            if (ReadLE(bytes, body + 14, 2) != 16) return "not 16-bit";
            if (clip.channels != 1 && clip.channels != 2) return "unexpected channel count";
            if (clip.rate != 22050 && clip.rate != 44100) return "unexpected sample rate";
            // A frame is two bytes per channel. For stereo at 44100 Hz that makes the block align
            // 4 and the byte rate 176400.
            if (blockAlign != static_cast<std::uint32_t>(clip.channels) * 2)
                return "block align inconsistent";
            if (byteRate != static_cast<std::uint32_t>(clip.rate) * blockAlign)
                return "byte rate inconsistent";
            haveFormat = true;
        } else if (id == "data") {
            // The channel count is needed to tell whether the data holds whole frames, so the
            // format has to come first.
            if (!haveFormat) return "data before fmt";
            if (size % (static_cast<std::uint32_t>(clip.channels) * 2) != 0) return "data not whole frames";
            clip.samples.resize(size / 2);
            for (std::size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = static_cast<std::int16_t>(ReadLE(bytes, body + 2 * i, 2));
            // Parsing ends at the first data chunk, and whatever follows it is covered only by the
            // overall size check.
            return clip.samples.empty() ? "no samples" : "";
        }
        // Chunks are padded to an even length without counting the pad byte: a body at 20 with
        // size 5 puts the next chunk at 26.
        at = body + size + (size & 1u);
    }
    return "no data chunk";
}

double Peak(const WavClip& clip) {
    int peak = 0;
    // Widened to int before taking the absolute value, because -32768 has no positive counterpart
    // in 16 bits. That sample gives a peak of exactly 1.0.
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.0;
}

// Root of the mean square, scaled so that full scale is 1. An empty clip would divide zero by
// zero, so callers skip those.
double Rms(const WavClip& clip) {
    double sum = 0.0;
    for (std::int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples.size())) / 32768.0;
}

// Power-weighted mean frequency of the first 4096 frames (channel 0), between 100 Hz and 8 kHz.
double SpectralCentroid(const WavClip& clip) {
    const std::size_t n = std::min<std::size_t>(4096, clip.Frames());
    double weighted = 0.0;
    double total = 0.0;
    // A plain Fourier sum, one bin at a time, starting at 1 to leave out the constant offset. At
    // 44100 Hz the bins lie about 10.8 Hz apart, so the limits keep bins 10 to 743.
    for (std::size_t k = 1; k < n / 2; ++k) {
        const double freq = static_cast<double>(k) * clip.rate / static_cast<double>(n);
        if (freq < 100.0 || freq > 8000.0) continue;
        double re = 0.0;
        double im = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // Reducing k * i modulo n drops whole turns, which do not change the sine or cosine,
            // and keeps the angle small and precise.
            const double angle =
                2.0 * std::numbers::pi * static_cast<double>(k * i % n) / static_cast<double>(n);
            const double x = clip.samples[i * static_cast<std::size_t>(clip.channels)];
            re += x * std::cos(angle);
            im -= x * std::sin(angle);
        }
        const double power = re * re + im * im;
        weighted += freq * power;
        total += power;
    }
    // With no power in the band the result is 0, which the chime test then treats as not rising.
    return total > 0.0 ? weighted / total : 0.0;
}

class SoundAssetsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ifstream in(kAssetDir / "config" / "sounds.json");
        ASSERT_TRUE(in) << "sound list missing in " << kAssetDir;
        list_ = nlohmann::json::parse(in);
    }

    static std::vector<std::string> ClipNames() {
        std::vector<std::string> names;
        for (const auto& entry : list_.at("clips")) names.push_back(entry.at("name").get<std::string>());
        return names;
    }

    // Reports a load problem but still returns the clip. LoadWav fills the samples only once the
    // checks have passed, so an empty sample list is the sign of failure.
    static WavClip Load(const std::string& name) {
        WavClip clip;
        const auto path = kAssetDir / list_.value("soundPath", "sounds") / (name + ".wav");
        const std::string problem = LoadWav(path, clip);
        EXPECT_EQ(problem, "") << path;
        return clip;
    }

    static inline nlohmann::json list_;
};

TEST_F(SoundAssetsTest, ListNamesEverySoundTheGamePlaysFromCode) {
    const std::vector<std::string> names = ClipNames();
    const std::set<std::string> listed(names.begin(), names.end());
    // The set drops repeated names, so a smaller size than the list's means a duplicate.
    EXPECT_EQ(listed.size(), names.size()) << "a clip name is listed twice";
    for (const char* required :
         {"Shoot", "Placement", "break", "swap", "New", "gift", "GameOver", "music_bg"})
        EXPECT_TRUE(listed.count(required)) << required;

    EXPECT_EQ(list_.at("music").get<std::string>(), "music_bg");
    const auto combos = list_.at("comboMergeSounds").get<std::vector<std::string>>();
    EXPECT_GE(combos.size(), 4u);
    for (const std::string& combo : combos) EXPECT_TRUE(listed.count(combo)) << combo;
}

TEST_F(SoundAssetsTest, EveryClipIsAValidAudibleUnclippedWavWithoutEdgeClicks) {
    std::map<std::string, std::vector<std::int16_t>> seen;
    for (const auto& entry : list_.at("clips")) {
        const std::string name = entry.at("name").get<std::string>();
        const bool music = entry.at("kind").get<std::string>() == "music";
        SCOPED_TRACE(name);
        const WavClip clip = Load(name);
        // Load has already recorded the failure; measuring an empty clip would only add noise or
        // read out of range.
        if (clip.samples.empty()) continue;

        EXPECT_GE(Peak(clip), 0.1) << "too quiet";
        EXPECT_GE(Rms(clip), 0.01) << "nearly silent";
        // Full scale counts as clipped: the synthesis leaves headroom on purpose.
        EXPECT_LT(Peak(clip), 0.98) << "clipped";

        // An abrupt first or last sample is heard as a click when the clip starts or stops.
        const double edgeLimit = (music ? 0.02 : 0.005) * 32768.0;
        // Tests the first and last frame of each channel. With 1000 stereo samples these are
        // indices 0 and 1, then 998 and 999. The limit is about 164 steps for effects and 655 for
        // music.
        for (int c = 0; c < clip.channels; ++c) {
            EXPECT_LE(std::abs(clip.samples[static_cast<std::size_t>(c)]), edgeLimit) << "click at start";
            EXPECT_LE(
                std::abs(clip.samples[clip.samples.size() - static_cast<std::size_t>(clip.channels - c)]),
                edgeLimit)
                << "click at end";
        }
        if (!music) {
            EXPECT_GE(clip.Seconds(), 0.03);
            EXPECT_LE(clip.Seconds(), 3.0) << "an effect should be short";
        }

        // Comparing with all earlier clips covers each pair once. The clip is added afterwards, or
        // it would match itself.
        for (const auto& [other, samples] : seen)
            EXPECT_NE(samples, clip.samples) << "identical to " << other;
        seen.emplace(name, clip.samples);
    }
}

TEST_F(SoundAssetsTest, ComboChimesRiseWithTheComboLength) {
    // Starting from zero, the first chime needs only a positive centroid; each later one must beat
    // the chime before it in the list.
    double previous = 0.0;
    std::string previousName = "nothing";
    for (const auto& name : list_.at("comboMergeSounds").get<std::vector<std::string>>()) {
        const WavClip clip = Load(name);
        if (clip.samples.empty()) continue;
        const double centroid = SpectralCentroid(clip);
        EXPECT_GT(centroid, previous) << name << " is not higher than " << previousName;
        previous = centroid;
        previousName = name;
    }
}

TEST_F(SoundAssetsTest, MusicIsLongEnoughAndLoopsWithoutAJump) {
    const WavClip music = Load(list_.at("music").get<std::string>());
    ASSERT_FALSE(music.samples.empty());
    EXPECT_GE(music.Seconds(), 30.0);

    // Played as a loop, the last frame is followed by the first; a step of 1 % of full scale is heard.
    const std::size_t channels = static_cast<std::size_t>(music.channels);
    // The edge limits alone do not settle this: a last sample of +600 and a first of -600 both
    // pass for music, yet make a step of 1200, well over the 327 allowed here.
    for (std::size_t c = 0; c < channels; ++c) {
        const int seam = std::abs(music.samples[c] - music.samples[music.samples.size() - channels + c]);
        EXPECT_LE(seam, 0.01 * 32768.0) << "jump at the loop point, channel " << c;
    }
}

}  // namespace
