#include "platform/sdl/coverage_blend.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/blend_fill.h"

namespace platform {
namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// SDL's generic blitter for a tinted copy (and any stretched one), per byte of an output pixel
// (blue, green, red, alpha in memory): with the source's alpha a = c * tint.a / 255 (c itself
// untinted) and its colour s = tint (255 untinted, a for the alpha byte) premultiplied,
// s * a / 255, each byte d becomes s + d * (255 - a) / 255. An output without alpha gets a zero
// top byte in every pixel the copy covers, a clear one too.
struct Generic {
    std::array<uint32_t, 4> colour{};  // per byte
    uint32_t alpha = 255;              // the tint's, 255: none
    bool keepsTop = true;
};

Generic MakeGeneric(SDL_Color tint, bool hasAlpha) {
    const bool tintColour = tint.r != 255 || tint.g != 255 || tint.b != 255;
    Generic g;
    g.colour = {tintColour ? tint.b : 255u, tintColour ? tint.g : 255u, tintColour ? tint.r : 255u, 255u};
    g.alpha = tint.a;
    g.keepsTop = hasAlpha;
    return g;
}

inline uint32_t GenericPixel(const Generic& g, uint32_t c, uint32_t d) {
    // Div255(col * 255) is col: an opaque source needs no case of its own.
    const uint32_t a = g.alpha == 255 ? c : Div255(c * g.alpha), keep = 255 - a;
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t byte = (d >> (8 * i)) & 0xFFu;
        out |= (Div255(g.colour[static_cast<size_t>(i)] * a) + Div255(byte * keep)) << (8 * i);
    }
    return g.keepsTop ? out : out & 0x00FFFFFFu;
}

#if defined(__SSE2__)
// Div255 in each 16-bit lane (every product here is at most 255 * 255).
inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// One output row of n pixels over coverage `src` (n bytes).
void GenericRow(const Generic& g, uint32_t* __restrict out, const uint8_t* __restrict src, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Two pixels in the halves of a register, a byte of each in a 16-bit lane.
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_setr_epi16(static_cast<short>(g.colour[0]), static_cast<short>(g.colour[1]),
                                          static_cast<short>(g.colour[2]), static_cast<short>(g.colour[3]),
                                          static_cast<short>(g.colour[0]), static_cast<short>(g.colour[1]),
                                          static_cast<short>(g.colour[2]), static_cast<short>(g.colour[3]));
    const __m128i tintAlpha = _mm_set1_epi16(static_cast<short>(g.alpha)), full = _mm_set1_epi16(255);
    const __m128i top = _mm_set1_epi32(g.keepsTop ? -1 : 0x00FFFFFF);
    auto half = [&](__m128i c, __m128i d) {
        const __m128i a = g.alpha == 255 ? c : Div255x8(_mm_mullo_epi16(c, tintAlpha));
        const __m128i s = Div255x8(_mm_mullo_epi16(colour, a));
        return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    };
    for (; i + 4 <= n; i += 4) {
        uint32_t four = 0;
        std::memcpy(&four, src + i, 4);
        // Each coverage byte spread over its pixel's four bytes, then widened.
        __m128i c8 = _mm_cvtsi32_si128(static_cast<int>(four));
        c8 = _mm_unpacklo_epi8(c8, c8);
        c8 = _mm_unpacklo_epi16(c8, c8);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = half(_mm_unpacklo_epi8(c8, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(c8, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(_mm_packus_epi16(lo, hi), top));
    }
#endif
    for (; i < n; ++i) out[i] = GenericPixel(g, src[i], out[i]);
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
    const bool hasAlpha = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    // SDL's nearest stretch: 16.16 steps starting half a step in.
    int rowStep = 0x10000, columnStep = 0x10000;
    if (stretched) columnStep = (coverage.w << 16) / to.w, rowStep = (coverage.h << 16) / to.h;
    std::vector<uint8_t> picked(stretched ? static_cast<size_t>(area.w) : 0);
    std::vector<uint32_t> white(stretched || !untinted ? 0 : static_cast<size_t>(area.w));
    const Generic generic = MakeGeneric(tint, hasAlpha);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int row = stretched ? (rowStep / 2 + (y - to.y) * rowStep) >> 16 : y - to.y;
        const uint8_t* src = coverage.pixels + static_cast<ptrdiff_t>(row) * coverage.w;
        if (stretched) {
            for (int i = 0, pos = columnStep / 2; i < area.w; ++i, pos += columnStep)
                picked[static_cast<size_t>(i)] = src[pos >> 16];
            src = picked.data();
        } else {
            src += area.x - to.x;
        }
        if (!white.empty()) {
            // Untinted and its own size: SDL's plain per-pixel-alpha blitter, the white texture's
            // pixels copied as BlendCopyRect copies them.
            for (int i = 0; i < area.w; ++i)
                white[static_cast<size_t>(i)] = (static_cast<uint32_t>(src[i]) << 24) | 0xFFFFFFu;
            const SDL_Rect line{area.x, y, area.w, 1};
            BlendCopyRect(surface, line, line, white.data(), area.w);
        } else {
            GenericRow(generic, PixelRow(surface->pixels, surface->pitch, y) + area.x, src, area.w);
        }
    }
    return true;
}

}  // namespace platform
