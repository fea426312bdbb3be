#include "platform/sdl/window_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr int kSize = 64;

struct Rgba {
    uint8_t r, g, b, a;
};

// Coverage (0..1) of pixel (x, y) by a rounded square: corner-smoothed by one pixel.
float RoundedSquare(float x, float y, float left, float top, float side, float radius) {
    const float cx = std::clamp(x, left + radius, left + side - radius);
    const float cy = std::clamp(y, top + radius, top + side - radius);
    const float d = std::hypot(x - cx, y - cy) - radius;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void Blend(Rgba& dst, Rgba src, float coverage) {
    const float a = coverage * static_cast<float>(src.a) / 255.0f;
    auto mix = [a](uint8_t d, uint8_t s) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(d) * (1 - a) + static_cast<float>(s) * a));
    };
    dst.r = mix(dst.r, src.r);
    dst.g = mix(dst.g, src.g);
    dst.b = mix(dst.b, src.b);
    dst.a = static_cast<uint8_t>(std::min(255.0f, static_cast<float>(dst.a) + a * 255.0f));
}

}  // namespace

SDL_Surface* MakeWindowIcon() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const Rgba navy{38, 30, 84, 255}, coral{255, 94, 98, 255}, amber{255, 196, 64, 255}, lip{0, 0, 0, 90};
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<Rgba*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            Rgba p{0, 0, 0, 0};
            Blend(p, navy, RoundedSquare(px, py, 0, 0, kSize, 14));
            Blend(p, lip, RoundedSquare(px, py, 22, 26, 36, 8));
            Blend(p, coral, RoundedSquare(px, py, 22, 22, 36, 8));
            Blend(p, lip, RoundedSquare(px, py, 8, 12, 20, 5));
            Blend(p, amber, RoundedSquare(px, py, 8, 8, 20, 5));
            row[x] = p;
        }
    }
    return s;
}

}  // namespace platform
