// Synthesises every sound clip of the game as 16-bit PCM WAV files, so no recorded media has to be
// kept in the repository. Usage: twofold_sound_generator <output-folder>
//
// Output is deterministic: noise comes from a fixed-seed xorshift generator (the standard library's
// distributions are not portable bit for bit), and every clip is rendered from fixed note tables.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;
constexpr double kEffectPeak = 0.7;     // about -3 dBFS, leaves room when effects overlap
constexpr double kSustainedPeak = 0.5;  // held tones sound louder than clicks at the same peak
constexpr double kMusicPeak = 0.5;      // music sits under the effects

// Mono sample buffer. A wrapping clip is a loop: whatever is rendered past its end continues at its
// start, which makes the loop seam continuous by construction.
struct Clip {
    int rate;
    std::vector<double> data;
    bool wrap = false;

    Clip(int sampleRate, double seconds, bool wraps = false)
        : rate(sampleRate),
          data(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0),
          wrap(wraps) {}

    void Add(long index, double value) {
        const long size = static_cast<long>(data.size());
        if (wrap) {
            index %= size;
            if (index < 0) index += size;
        } else if (index < 0 || index >= size) {
            return;
        }
        data[static_cast<std::size_t>(index)] += value;
    }
};

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1).
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (Next() + 1.0) * 0.5 * (hi - lo); }

  private:
    std::uint32_t state_;
};

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Raised-cosine ramp 0 -> 1 over x in [0, 1]; no corner, so no click.
double SmoothStep(double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// Percussive envelope: smooth attack, then exponential decay with time constant `decay`.
double AttackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return SmoothStep(t / attack);
    return std::exp(-(t - attack) / decay);
}

// Sustained envelope: smooth attack, hold at 1, smooth release to exactly 0.
double AttackHoldRelease(double t, double attack, double hold, double release) {
    if (t < 0.0) return 0.0;
    if (t < attack) return SmoothStep(t / attack);
    if (t < attack + hold) return 1.0;
    return 1.0 - SmoothStep((t - attack - hold) / release);
}

// Adds a sine whose frequency and amplitude are functions of the time since `start`.
template <class FreqFn, class EnvFn>
void Oscillate(Clip& clip, double start, double length, FreqFn freq, EnvFn env) {
    const long first = std::lround(start * clip.rate);
    const long count = std::lround(length * clip.rate);
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / clip.rate;
        clip.Add(first + i, env(t) * std::sin(2.0 * kPi * phase));
        phase += freq(t) / clip.rate;
        phase -= std::floor(phase);
    }
}

struct Partial {
    double ratio;      // frequency multiple of the fundamental
    double amplitude;  // relative level
    double decay;      // decay time constant in seconds (bell-like timbres lose the top first)
};

// A struck tone made of partials, e.g. a bell or a pluck.
void AddStruck(Clip& clip, double start, double freq, double amplitude, double attack,
               const std::vector<Partial>& partials, double length) {
    for (const Partial& p : partials) {
        if (freq * p.ratio >= clip.rate * 0.45) continue;  // stay clear of aliasing
        Oscillate(
            clip, start, length, [&](double) { return freq * p.ratio; },
            [&](double t) {
                // Fade the last 10 ms to zero so a truncated tail does not click.
                const double tail = SmoothStep((length - t) / 0.01);
                return amplitude * p.amplitude * AttackDecay(t, attack, p.decay) * tail;
            });
    }
}

// Chamberlin state-variable filter; `Process` returns the band-pass output, `low` holds the low-pass.
struct StateVariableFilter {
    double low = 0.0;
    double band = 0.0;
    double Process(double input, double cutoff, double rate, double damping) {
        const double f = 2.0 * std::sin(kPi * std::min(cutoff, rate / 6.0) / rate);
        low += f * band;
        const double high = input - low - damping * band;
        band += f * high;
        return band;
    }
};

// Noise through a band-pass whose centre follows `centre(t)`.
template <class CentreFn, class EnvFn>
void AddFilteredNoise(Clip& clip, Noise& noise, double start, double length, CentreFn centre, EnvFn env,
                      double damping) {
    StateVariableFilter filter;
    const long first = std::lround(start * clip.rate);
    const long count = std::lround(length * clip.rate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / clip.rate;
        clip.Add(first + i, env(t) * filter.Process(noise.Next(), centre(t), clip.rate, damping));
    }
}

// Short fades at both ends and peak normalisation: every effect starts and ends at silence.
void FinishEffect(Clip& clip, double peak = kEffectPeak) {
    const std::size_t size = clip.data.size();
    const std::size_t fadeIn = static_cast<std::size_t>(0.002 * clip.rate);
    const std::size_t fadeOut = static_cast<std::size_t>(0.012 * clip.rate);
    for (std::size_t i = 0; i < size; ++i) {
        double gain = 1.0;
        if (i < fadeIn) gain *= SmoothStep(static_cast<double>(i) / fadeIn);
        if (i + fadeOut >= size) gain *= SmoothStep(static_cast<double>(size - 1 - i) / fadeOut);
        clip.data[i] *= gain;
    }
    double maxAbs = 0.0;
    for (double v : clip.data) maxAbs = std::max(maxAbs, std::abs(v));
    if (maxAbs > 0.0)
        for (double& v : clip.data) v *= peak / maxAbs;
}

const std::vector<Partial> kBell = {{1.0, 1.0, 0.35}, {2.0, 0.32, 0.16}, {3.0, 0.1, 0.09}, {4.2, 0.05, 0.05}};
const std::vector<Partial> kSoftBell = {{1.0, 1.0, 0.3}, {2.0, 0.2, 0.12}, {3.0, 0.06, 0.07}};
const std::vector<Partial> kPluck = {
    {1.0, 1.0, 0.55}, {2.0, 0.45, 0.25}, {3.0, 0.2, 0.14}, {4.0, 0.08, 0.09}};

// --- Effects ----------------------------------------------------------------------------------------

// A soft "pop" with a short airy whoosh: the block leaves the launcher.
Clip Shoot() {
    Clip clip(kEffectRate, 0.22);
    Noise noise(0x5400u);
    const auto glide = [](double t) { return 250.0 + 300.0 * std::exp(-t / 0.03); };
    Oscillate(clip, 0.0, 0.2, glide, [](double t) { return 0.8 * AttackDecay(t, 0.004, 0.045); });
    Oscillate(
        clip, 0.0, 0.2, [&](double t) { return 2.0 * glide(t); },
        [](double t) { return 0.18 * AttackDecay(t, 0.004, 0.03); });
    AddFilteredNoise(
        clip, noise, 0.0, 0.2, [](double t) { return 700.0 + 1300.0 * std::exp(-t / 0.06); },
        [](double t) { return 0.35 * AttackDecay(t, 0.02, 0.05); }, 0.9);
    FinishEffect(clip);
    return clip;
}

// A muted wooden thud with a small tick: the block settles without a merge.
Clip Placement() {
    Clip clip(kEffectRate, 0.25);
    Noise noise(0x91ACu);
    Oscillate(
        clip, 0.0, 0.25, [](double t) { return 105.0 + 85.0 * std::exp(-t / 0.02); },
        [](double t) { return 1.0 * AttackDecay(t, 0.003, 0.06); });
    Oscillate(
        clip, 0.0, 0.1, [](double) { return 640.0; },
        [](double t) { return 0.22 * AttackDecay(t, 0.001, 0.022); });
    AddFilteredNoise(
        clip, noise, 0.0, 0.05, [](double) { return 2600.0; },
        [](double t) { return 0.5 * AttackDecay(t, 0.001, 0.007); }, 0.5);
    FinishEffect(clip);
    return clip;
}

// Rising major-arpeggio chimes; each combo level starts on a higher pentatonic step.
Clip Combo(int level) {
    static const double kBaseNotes[] = {72, 74, 76, 79, 81};  // C5 D5 E5 G5 A5
    Clip clip(kEffectRate, 0.65);
    const double base = kBaseNotes[std::clamp(level, 1, 5) - 1];
    std::vector<double> notes = {base, base + 4, base + 7};
    if (level >= 4) notes.push_back(base + 12);  // longer combos get the octave on top
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.05 * static_cast<double>(i);
        AddStruck(clip, start, MidiToHz(notes[i]), 0.6 + 0.1 * static_cast<double>(i), 0.003, kBell,
                  0.65 - start);
    }
    FinishEffect(clip);
    return clip;
}

// A crunchy, gritty burst with a low thump: a block shatters.
Clip Break() {
    Clip clip(kEffectRate, 0.42);
    Noise noise(0xB4EAu);
    // Sample-and-hold noise whose hold grows over time gives the crunch; a closing low-pass softens it.
    StateVariableFilter filter;
    double held = 0.0;
    long holdLeft = 0;
    const long count = std::lround(0.4 * clip.rate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / clip.rate;
        if (holdLeft-- <= 0) {
            held = noise.Next();
            holdLeft = 2 + static_cast<long>(t * 40.0) + static_cast<long>(noise.Range(0.0, 3.0));
        }
        filter.Process(held, 400.0 + 4600.0 * std::exp(-t / 0.07), clip.rate, 0.8);
        clip.Add(i, 0.9 * filter.low * AttackDecay(t, 0.002, 0.085));
    }
    // A few crackles: tiny band-passed bursts at scattered times.
    for (int k = 0; k < 12; ++k) {
        const double at = noise.Range(0.0, 0.18);
        const double centre = noise.Range(1200.0, 3200.0);
        const double level = 0.35 * std::exp(-at / 0.12);
        AddFilteredNoise(
            clip, noise, at, 0.012, [&](double) { return centre; },
            [&](double t) { return level * AttackDecay(t, 0.0005, 0.003); }, 0.3);
    }
    Oscillate(
        clip, 0.0, 0.3, [](double t) { return 55.0 + 45.0 * std::exp(-t / 0.03); },
        [](double t) { return 0.6 * AttackDecay(t, 0.003, 0.07); });
    FinishEffect(clip);
    return clip;
}

// An airy swoosh with two crossing glides: two blocks trade places.
Clip Swap() {
    constexpr double kLength = 0.36;
    Clip clip(kEffectRate, kLength);
    Noise noise(0x5A4Bu);
    const auto bell = [](double t) {
        const double x = t / kLength;
        return std::pow(std::sin(kPi * x), 2.0) * (1.0 - 0.4 * x);
    };
    AddFilteredNoise(
        clip, noise, 0.0, kLength,
        [](double t) { return 500.0 + 2000.0 * std::pow(std::sin(kPi * t / kLength), 2.0); },
        [&](double t) { return 0.9 * bell(t); }, 0.7);
    Oscillate(
        clip, 0.0, kLength, [](double t) { return 420.0 * std::pow(2.0, t / kLength); },
        [&](double t) { return 0.12 * bell(t); });
    Oscillate(
        clip, 0.0, kLength, [](double t) { return 840.0 * std::pow(0.5, t / kLength); },
        [&](double t) { return 0.12 * bell(t); });
    FinishEffect(clip);
    return clip;
}

// Tiny high pings scattered over a time span: the glitter of New and gift.
void AddSparkles(Clip& clip, Noise& noise, int count, double from, double to, double level) {
    for (int k = 0; k < count; ++k) {
        const double at = noise.Range(from, to);
        const double freq = noise.Range(2200.0, 4200.0);
        const double amp = level * noise.Range(0.5, 1.0);
        Oscillate(
            clip, at, 0.12, [&](double) { return freq; },
            [&](double t) { return amp * AttackDecay(t, 0.002, 0.03) * SmoothStep((0.12 - t) / 0.01); });
    }
}

// A bright rising sparkle: a new target or a new range of blocks.
Clip New() {
    Clip clip(kEffectRate, 0.9);
    Noise noise(0x4E57u);
    const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        const double start = 0.07 * i;
        AddStruck(clip, start, MidiToHz(notes[i]), 0.5, 0.003, kSoftBell, 0.9 - start);
    }
    Oscillate(
        clip, 0.0, 0.9, [](double) { return MidiToHz(72); },
        [](double t) { return 0.22 * AttackDecay(t, 0.04, 0.35); });
    AddSparkles(clip, noise, 14, 0.05, 0.55, 0.09);
    FinishEffect(clip);
    return clip;
}

// A two-note coin "ding-ding" with glitter: coins arrive.
Clip Gift() {
    Clip clip(kEffectRate, 0.62);
    Noise noise(0x6147u);
    // Soft square-ish timbre (odd partials) sets it apart from the bell chimes.
    const std::vector<Partial> coin = {{1.0, 1.0, 0.22}, {3.0, 0.18, 0.1}, {5.0, 0.05, 0.05}};
    AddStruck(clip, 0.0, MidiToHz(83), 0.55, 0.002, {{1.0, 1.0, 0.06}, {3.0, 0.18, 0.04}}, 0.1);  // B5
    AddStruck(clip, 0.08, MidiToHz(88), 0.7, 0.002, coin, 0.54);                                  // E6
    AddSparkles(clip, noise, 10, 0.1, 0.45, 0.08);
    FinishEffect(clip, kSustainedPeak);
    return clip;
}

// A slow descending minor phrase with a drooping, wavering last note: the game is over.
Clip GameOver() {
    constexpr double kLength = 2.6;
    Clip clip(kEffectRate, kLength);
    struct Note {
        double midi, start, length;
    };
    const Note phrase[] = {
        {67, 0.0, 0.34}, {63, 0.34, 0.34}, {62, 0.68, 0.34}, {60, 1.02, 1.5}};  // G4 Eb4 D4 C4
    // Soft triangle-like timbre.
    const std::vector<std::pair<double, double>> partials = {{1.0, 1.0}, {3.0, 1.0 / 9.0}, {5.0, 1.0 / 25.0}};
    for (const Note& note : phrase) {
        const bool last = &note == &phrase[3];
        const double base = MidiToHz(note.midi);
        // Named copies, not a structured binding: clang 14 cannot capture one in a lambda.
        for (const auto& partial : partials) {
            const double ratio = partial.first, level = partial.second;
            Oscillate(
                clip, note.start, note.length + 0.08,
                [&](double t) {
                    if (!last) return base * ratio;
                    const double droop = std::pow(2.0, -0.3 / 12.0 * SmoothStep(t / 1.2));
                    const double vibrato =
                        1.0 + 0.005 * SmoothStep((t - 0.2) / 0.4) * std::sin(2.0 * kPi * 5.0 * t);
                    return base * ratio * droop * vibrato;
                },
                [&](double t) {
                    const double env = last ? AttackHoldRelease(t, 0.03, 0.35, note.length - 0.3)
                                            : AttackHoldRelease(t, 0.02, note.length - 0.06, 0.12);
                    return 0.5 * level * env * std::exp(-t / (last ? 1.2 : 0.8));
                });
        }
    }
    // A hushed C-minor chord under the last note.
    for (double midi : {48.0, 51.0, 55.0}) {
        Oscillate(
            clip, 1.02, 1.55, [&](double) { return MidiToHz(midi); },
            [](double t) { return 0.1 * AttackHoldRelease(t, 0.3, 0.4, 0.8); });
    }
    FinishEffect(clip, kSustainedPeak);
    return clip;
}

// A short soft tick for buttons.
Clip Click() {
    Clip clip(kEffectRate, 0.07);
    Oscillate(
        clip, 0.0, 0.07, [](double t) { return 1100.0 + 500.0 * std::exp(-t / 0.005); },
        [](double t) { return 0.8 * AttackDecay(t, 0.0008, 0.012); });
    Oscillate(
        clip, 0.0, 0.07, [](double) { return 2300.0; },
        [](double t) { return 0.15 * AttackDecay(t, 0.0005, 0.006); });
    FinishEffect(clip, 0.55);
    return clip;
}

// --- Music ------------------------------------------------------------------------------------------

// Feedback echo on a looping buffer. Two passes let the tail of the loop feed its start.
void LoopEcho(std::vector<double>& data, long delay, double feedback) {
    const long size = static_cast<long>(data.size());
    const std::vector<double> dry = data;
    for (int pass = 0; pass < 2; ++pass)
        for (long n = 0; n < size; ++n)
            data[static_cast<std::size_t>(n)] =
                dry[static_cast<std::size_t>(n)] +
                feedback * data[static_cast<std::size_t>((n - delay + size) % size)];
}

// Calm loop in C major at 80 BPM: 12 bars of soft pads, a pulsing bass, a plucked arpeggio and a
// gentle bell melody. The last half bar thins out so the seam sits in a breath, and every tail that
// runs past the end wraps to the start.
Clip MusicBg() {
    constexpr double kBeat = 0.75;
    constexpr double kBar = 4 * kBeat;
    constexpr int kBars = 12;
    Clip clip(kMusicRate, kBars * kBar, true);

    struct Chord {
        double bass;
        double tones[3];
    };
    const Chord kC{48, {55, 60, 64}}, kAm{45, {57, 60, 64}}, kF{41, {57, 60, 65}}, kG{43, {55, 59, 62}},
        kEm{40, {55, 59, 64}};
    const Chord progression[kBars] = {kC, kAm, kF, kG, kC, kEm, kF, kG, kAm, kF, kC, kG};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = progression[bar];
        const double barStart = bar * kBar;
        const bool lastBar = bar == kBars - 1;

        // Pad: two slightly detuned voices per chord tone, long attack and release overlapping the next
        // bar. The last bar releases early so the loop seam is quiet.
        const double hold = lastBar ? kBar - 2.6 : kBar - 0.6;
        const double release = lastBar ? 1.6 : 1.8;
        for (double tone : chord.tones) {
            for (double cents : {-4.0, 4.0}) {
                const double freq = MidiToHz(tone + cents / 100.0);
                for (const auto& partial : {std::pair{1.0, 1.0}, {2.0, 0.28}, {3.0, 0.1}, {4.0, 0.04}}) {
                    const double ratio = partial.first, level = partial.second;
                    Oscillate(
                        clip, barStart, 0.9 + hold + release, [&](double) { return freq * ratio; },
                        [&](double t) { return 0.05 * level * AttackHoldRelease(t, 0.9, hold, release); });
                }
            }
        }

        // Bass: soft notes on beats 1 and 3 (only beat 1 in the last bar).
        const std::vector<Partial> bassTone = {{1.0, 1.0, 0.7}, {2.0, 0.5, 0.4}, {3.0, 0.2, 0.25}};
        AddStruck(clip, barStart, MidiToHz(chord.bass), 0.16, 0.02, bassTone, lastBar ? 1.6 : 1.5);
        if (!lastBar) AddStruck(clip, barStart + 2 * kBeat, MidiToHz(chord.bass), 0.11, 0.02, bassTone, 1.4);

        // Plucked arpeggio on eighths, an octave above the pad (half a bar in the last bar).
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        const double arpeggio[4] = {chord.tones[0] + 12, chord.tones[1] + 12, chord.tones[2] + 12,
                                    chord.tones[0] + 24};
        const int eighths = lastBar ? 4 : 8;
        for (int i = 0; i < eighths; ++i) {
            const double accent = (i % 2 == 0) ? 1.0 : 0.75;
            AddStruck(clip, barStart + i * kBeat / 2, MidiToHz(arpeggio[pattern[i]]), 0.055 * accent, 0.004,
                      kPluck, 1.2);
        }
    }

    // Melody: (bar, beat, length in beats, note).
    struct Note {
        int bar;
        double beat, beats, midi;
    };
    const Note melody[] = {
        {0, 0, 2, 76},   {0, 2, 1, 79},     {0, 3, 1, 76},     {1, 0, 3, 72}, {1, 3, 1, 69},
        {2, 0, 1.5, 72}, {2, 1.5, 0.5, 74}, {2, 2, 2, 76},     {3, 0, 3, 74}, {4, 0, 2, 79},
        {4, 2, 1, 81},   {4, 3, 1, 79},     {5, 0, 3, 76},     {5, 3, 1, 74}, {6, 0, 1, 72},
        {6, 1, 1, 74},   {6, 2, 1, 76},     {6, 3, 1, 81},     {7, 0, 4, 79}, {8, 0, 2, 76},
        {8, 2, 2, 72},   {9, 0, 1.5, 74},   {9, 1.5, 0.5, 72}, {9, 2, 2, 69}, {10, 0, 2, 72},
        {10, 2, 1, 67},  {10, 3, 1, 72},    {11, 0, 2, 74},
    };
    for (const Note& note : melody) {
        const double start = note.bar * kBar + note.beat * kBeat;
        const double length = note.beats * kBeat;
        const double freq = MidiToHz(note.midi);
        for (const auto& partial : {std::pair{1.0, 1.0}, {2.0, 0.12}, {3.0, 0.04}}) {
            const double ratio = partial.first, level = partial.second;
            Oscillate(
                clip, start, length + 0.4,
                [&](double t) {
                    const double vibrato =
                        0.003 * SmoothStep((t - 0.25) / 0.3) * std::sin(2.0 * kPi * 4.8 * t);
                    return freq * ratio * (1.0 + vibrato);
                },
                [&](double t) {
                    return 0.12 * level * AttackHoldRelease(t, 0.05, length - 0.05, 0.4) * std::exp(-t / 2.5);
                });
        }
    }

    // A little space: a dotted-eighth echo and a short room echo.
    LoopEcho(clip.data, std::lround(1.5 * kBeat / 2 * clip.rate), 0.25);
    LoopEcho(clip.data, std::lround(0.043 * clip.rate), 0.3);

    double maxAbs = 0.0;
    for (double v : clip.data) maxAbs = std::max(maxAbs, std::abs(v));
    for (double& v : clip.data) v *= kMusicPeak / maxAbs;
    return clip;
}

// --- Output -----------------------------------------------------------------------------------------

void PutLE(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

bool WriteWav(const std::filesystem::path& path, const Clip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.data.size() * 2);
    out.write("RIFF", 4);
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutLE(out, 16, 4);                                         // chunk size
    PutLE(out, 1, 2);                                          // PCM
    PutLE(out, 1, 2);                                          // mono
    PutLE(out, static_cast<std::uint32_t>(clip.rate), 4);      // sample rate
    PutLE(out, static_cast<std::uint32_t>(clip.rate * 2), 4);  // byte rate
    PutLE(out, 2, 2);                                          // block align
    PutLE(out, 16, 2);                                         // bits per sample
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    for (double v : clip.data) {
        const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutLE(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(s)) & 0xFFFFu, 2);
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "twofold_sound_generator") << " <output-folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "cannot create " << folder << ": " << error.message() << "\n";
        return 1;
    }

    const std::vector<std::pair<std::string, std::function<Clip()>>> clips = {
        {"Shoot", Shoot},
        {"Placement", Placement},
        {"combo1", [] { return Combo(1); }},
        {"combo2", [] { return Combo(2); }},
        {"combo3", [] { return Combo(3); }},
        {"combo4", [] { return Combo(4); }},
        {"combo5", [] { return Combo(5); }},
        {"break", Break},
        {"swap", Swap},
        {"New", New},
        {"gift", Gift},
        {"GameOver", GameOver},
        {"click", Click},
        {"music_bg", MusicBg},
    };
    for (const auto& [name, make] : clips) {
        const std::filesystem::path path = folder / (name + ".wav");
        if (!WriteWav(path, make())) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
