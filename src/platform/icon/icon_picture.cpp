/*
 * Paints the icon pixel by pixel: Coverage measures how much of a pixel a tile fills, and Blend
 * lays that share of the tile's colour over what earlier tiles left. The tile order therefore
 * decides what ends up on top.
 */
#include "platform/icon/icon_picture.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Coverage (0..1) of pixel centre (x, y) by a rounded square, smoothed over one pixel.
float Coverage(float x, float y, const IconTile& t, float scale) {
    const float left = t.left * scale, top = t.top * scale, side = t.side * scale, r = t.radius * scale;
    const float cx = std::clamp(x, left + r, left + side - r);
    const float cy = std::clamp(y, top + r, top + side - r);
    // Half a pixel minus the signed distance to the edge: a centre on the edge gives 0.5, one 0.5
    // inside gives 1, one 0.5 outside gives 0.
    return std::clamp(0.5f - (std::hypot(x - cx, y - cy) - r), 0.0f, 1.0f);
}

void Blend(IconRgba& dst, IconRgba src, float coverage) {
    const float a = coverage * static_cast<float>(src.a) / 255.0f;
    auto mix = [a](uint8_t d, uint8_t s) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(d) * (1 - a) + static_cast<float>(s) * a));
    };
    dst.r = mix(dst.r, src.r);
    dst.g = mix(dst.g, src.g);
    dst.b = mix(dst.b, src.b);
    // Alpha adds up and is capped, so a shadow of alpha 90 over the opaque square leaves 255.
    dst.a = static_cast<uint8_t>(std::min(255.0f, static_cast<float>(dst.a) + a * 255.0f));
}

}  // namespace

std::vector<IconRgba> DrawIcon(int size) {
    const float scale = static_cast<float>(size) / 64.0f;
    std::vector<IconRgba> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), IconRgba{0, 0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (const IconTile& t : kIconTiles)
                Blend(pixels[static_cast<size_t>(y * size + x)], t.colour,
                      Coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, t, scale));
    return pixels;
}

}  // namespace platform
