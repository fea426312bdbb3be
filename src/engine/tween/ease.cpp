/*
 * Evaluates easing curves through a table of function pointers indexed by the Ease value.
 * Templates derive Out and InOut curves by mirroring an In curve; bounce goes the other way, its
 * In made from its Out. Evaluate answers 0 or 1 itself at and beyond the ends, so the curves need
 * not be exact there.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1: the first reaches 7.5625 * (1 / 2.75)^2 = 1, and the later ones
// dip less and less, to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

template <float (*In)(float)>
float OutOf(float t) {
    return 1 - In(1 - t);
}
template <float (*In)(float)>
float InOutOf(float t) {
    // The halves meet at 0.5; with InQuad, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? In(t * 2) / 2 : 1 - In((1 - t) * 2) / 2;
}

float Linear(float t) {
    return t;
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float InCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1.075f) * (2 * kPi) / 0.3f);
}
// Stays below 0 until t is about 0.63, so a tween first backs away from its goal; t = 0.5 gives
// about -0.088.
float InBack(float t) {
    return t * t * ((kBack + 1) * t - kBack);
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

using EaseFn = float (*)(float);
// Entries must follow the order of Ease. Count fixes the size, so a missing entry would leave a
// null pointer at the end.
constexpr std::array<EaseFn, static_cast<size_t>(Ease::Count)> kTable = {
    OutOf<InQuad>,  // Unset behaves as the default
    Linear,
    InSine,
    OutOf<InSine>,
    InOutOf<InSine>,
    InQuad,
    OutOf<InQuad>,
    InOutOf<InQuad>,
    InCubic,
    OutOf<InCubic>,
    InOutOf<InCubic>,
    InQuart,
    OutOf<InQuart>,
    InOutOf<InQuart>,
    InQuint,
    OutOf<InQuint>,
    InOutOf<InQuint>,
    InExpo,
    OutOf<InExpo>,
    InOutOf<InExpo>,
    InCirc,
    OutOf<InCirc>,
    InOutOf<InCirc>,
    InElastic,
    OutOf<InElastic>,
    InOutOf<InElastic>,
    InBack,
    OutOf<InBack>,
    InOutOf<InBack>,
    InBounce,
    OutBounce,
    InOutOf<InBounce>,
};

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const auto index = static_cast<size_t>(ease);
    // A value outside the enum falls back to entry 0.
    return kTable[index < kTable.size() ? index : 0](t);
}

}  // namespace engine
