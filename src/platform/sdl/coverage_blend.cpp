#include "platform/sdl/coverage_blend.h"

#include <array>
#include <cstddef>
#include <vector>

#include "platform/sdl/blend_fill.h"

namespace platform {
namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// What a pixel of each coverage leaves: every byte d of the output pixel becomes
// add[byte][c] + d * keep[c] / 255 (SDL's generic blitter, taken for a tinted copy and for any
// stretched one) or (d * keep[c]) >> 8 (its plain per-pixel-alpha blitter, for an unstretched
// untinted copy). Bytes in memory order: blue, green, red, alpha.
struct Blend {
    bool generic = true;
    bool keepsTop = true;  // the output has alpha: its top byte is blended, not cleared
    std::array<uint8_t, 256> keep{};
    std::array<std::array<uint8_t, 256>, 4> add{};
};

Blend MakeBlend(SDL_Color tint, bool generic, bool hasAlpha) {
    Blend b;
    b.generic = generic;
    b.keepsTop = hasAlpha || !generic;
    const bool tintColour = tint.r != 255 || tint.g != 255 || tint.b != 255, tintAlpha = tint.a != 255;
    const std::array<uint32_t, 3> colour{tint.b, tint.g, tint.r};
    for (uint32_t c = 0; c < 256; ++c) {
        if (!generic) {
            // s * a / 256 for the colours (s = 255) and the alpha byte alike.
            b.keep[c] = static_cast<uint8_t>(255 - c);
            // An opaque pixel is copied as it is.
            for (auto& add : b.add) add[c] = static_cast<uint8_t>(c == 255 ? 255 : (255 * c) >> 8);
            continue;
        }
        const uint32_t a = tintAlpha ? c * tint.a / 255 : c;
        b.keep[c] = static_cast<uint8_t>(255 - a);
        for (size_t i = 0; i < 3; ++i) {
            uint32_t s = tintColour ? colour[i] : 255;  // 255 * tint / 255
            if (a < 255) s = s * a / 255;
            b.add[i][c] = static_cast<uint8_t>(s);
        }
        b.add[3][c] = hasAlpha ? static_cast<uint8_t>(a) : 0;
    }
    return b;
}

template <bool kGeneric>
inline uint32_t BlendPixel(const Blend& b, uint32_t c, uint32_t d) {
    const uint32_t keep = b.keep[c];
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t byte = (d >> (8 * i)) & 0xFFu;
        const uint32_t kept = kGeneric ? Div255(byte * keep) : (byte * keep) >> 8;
        out |= (b.add[static_cast<size_t>(i)][c] + kept) << (8 * i);
    }
    return b.keepsTop ? out : out & 0x00FFFFFFu;
}

// One output row from `src` (coverage), output pixel i taking source column columns[i], or i
// itself when `columns` is null.
template <bool kGeneric>
void BlendRow(const Blend& b, uint32_t* __restrict out, const uint8_t* __restrict src, const int* columns,
              int n) {
    // A clear pixel keeps the output as it is (the generic blitter rewrites it, clearing an
    // alpha-less output's unused top byte).
    const uint32_t clearMask = b.keepsTop ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int i = 0; i < n; ++i) {
        const uint32_t c = src[columns ? columns[i] : i];
        out[i] = c == 0 ? out[i] & clearMask : BlendPixel<kGeneric>(b, c, out[i]);
    }
}

}  // namespace

SDL_Rect SoftwareCopyRect(const SDL_FRect& dst) {
    // The renderer truncates each float (toward zero).
    return {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
            static_cast<int>(dst.h)};
}

bool BlendCoverage(SDL_Surface* surface, const SDL_Rect& to, const SDL_Rect& clip, const Coverage& coverage,
                   SDL_Color tint) {
    if (!WritableSurface(surface) || !coverage.pixels || coverage.w <= 0 || coverage.h <= 0) return false;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    const bool stretched = to.w != coverage.w || to.h != coverage.h;
    SDL_Rect inClip, area;
    if (stretched) {
        if (to.w <= 0 || to.h <= 0) return true;
        if (!SDL_IntersectRect(&to, &clip, &inClip) || !SDL_RectEquals(&inClip, &to) ||
            !SDL_IntersectRect(&to, &bounds, &area) || !SDL_RectEquals(&area, &to))
            return false;
    } else if (!SDL_IntersectRect(&to, &clip, &inClip) || !SDL_IntersectRect(&inClip, &bounds, &area)) {
        return true;
    }
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const bool generic = stretched || !untinted;
    const Blend b = MakeBlend(tint, generic, surface->format->format == SDL_PIXELFORMAT_ARGB8888);
    // SDL's nearest stretch: 16.16 steps starting half a step in.
    std::vector<int> columns;
    int rowStep = 0x10000;
    if (stretched) {
        const int columnStep = (coverage.w << 16) / to.w;
        rowStep = (coverage.h << 16) / to.h;
        columns.resize(static_cast<size_t>(to.w));
        for (int i = 0, pos = columnStep / 2; i < to.w; ++i, pos += columnStep)
            columns[static_cast<size_t>(i)] = pos >> 16;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int row = stretched ? (rowStep / 2 + (y - to.y) * rowStep) >> 16 : y - to.y;
        const uint8_t* src =
            coverage.pixels + static_cast<ptrdiff_t>(row) * coverage.w + (stretched ? 0 : area.x - to.x);
        uint32_t* out = PixelRow(surface->pixels, surface->pitch, y) + area.x;
        if (generic)
            BlendRow<true>(b, out, src, stretched ? columns.data() : nullptr, area.w);
        else
            BlendRow<false>(b, out, src, nullptr, area.w);
    }
    return true;
}

}  // namespace platform
