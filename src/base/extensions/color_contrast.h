#pragma once
// How far two colours stand apart for reading, as the WCAG defines it: relative luminance of the
// sRGB colour (0 black .. 1 white) and the contrast ratio (1 .. 21) of two luminances.
#include "engine/math/vector.h"

namespace twofold {

namespace Kelvor::Extensions {

float RelativeLuminance(engine::Color c);
float ContrastRatio(float luminanceA, float luminanceB);

}  // namespace Kelvor::Extensions

}  // namespace twofold
