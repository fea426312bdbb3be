/*
 * Turns hex colour text into float channels, checking each digit first because strtoul alone would
 * accept signs and stop quietly at a bad character.
 */
#include <cstdlib>
#include <cstring>

#include "engine/math/vector.h"

namespace engine {

Color Color::FromHex(const char* hex) {
    if (hex == nullptr) return White();
    if (*hex == '#') ++hex;
    const size_t len = std::strlen(hex);
    if (len != 6 && len != 8) return White();
    for (size_t i = 0; i < len; ++i) {
        const char c = hex[i];
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!ok) return White();
    }
    const unsigned long v = std::strtoul(hex, nullptr, 16);
    auto channel = [&](int shift) { return static_cast<float>((v >> shift) & 0xff) / 255.0f; };
    // "#FF8000" gives 0xFF8000, so the shifts yield 1, 128/255 and 0.
    if (len == 6) return {channel(16), channel(8), channel(0), 1.0f};
    return {channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace engine
