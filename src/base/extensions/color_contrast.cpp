/*
 * Linearises sRGB channels into a weighted luminance; ContrastRatio takes luminances, so callers
 * convert both colours first.
 */
#include "base/extensions/color_contrast.h"

#include <algorithm>
#include <cmath>

namespace twofold {

namespace Kelvor::Extensions {

namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(float luminanceA, float luminanceB) {
    // Sorting makes the argument order irrelevant: 1 and 0 give 1.05 / 0.05 = 21 either way.
    const float lighter = std::max(luminanceA, luminanceB), darker = std::min(luminanceA, luminanceB);
    return (lighter + 0.05f) / (darker + 0.05f);
}

}  // namespace Kelvor::Extensions

}  // namespace twofold
