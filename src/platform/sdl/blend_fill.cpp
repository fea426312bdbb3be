/*
 * Software blending for 32-bit surfaces, in two families that round differently: fills divide by
 * 255 through Div255, while copies and row mixes shift by 8, so their helpers are not
 * interchangeable. The rectangle functions check the format, cut the area to the surface and hand
 * it on row by row. Where a row function has an SSE2 loop, a scalar loop finishes the row and must
 * give the same bytes, or the seam would show.
 */
#include "platform/sdl/blend_fill.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
inline uint16_t Div255(uint16_t x) {
    // The added x >> 8 makes up for dividing by 256: 254 gives 0, 255 gives 1, and 65025 gives
    // (65025 + 1 + 254) >> 8 = 255.
    return static_cast<uint16_t>((x + 1 + (x >> 8)) >> 8);
}

// One row of `bytes` bytes (a multiple of 16): byte i becomes Div255(byte * keep[i % 16]) + add[i % 16].
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void BlendRow(uint8_t* __restrict row, size_t bytes, const uint8_t* __restrict keep,
              const uint8_t* __restrict add) {
    // A length that is not a multiple of 16 would run past the row. The sum cannot wrap with
    // BlendFillRect's tables: the kept part is at most 255 - a and the added part at most a.
    for (size_t i = 0; i < bytes; i += 16)
        for (size_t j = 0; j < 16; ++j)
            row[i + j] = static_cast<uint8_t>(Div255(static_cast<uint16_t>(row[i + j] * keep[j])) + add[j]);
}

// One pixel of BlendCopyRect: two colour bytes at a time in the halves of a 32-bit word.
inline uint32_t BlendCopyPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, ia = 255 - a;
    // Not only shortcuts: the shift by 8 would turn an opaque 255 into 254, and a clear source
    // would darken the output by one.
    if (a == 0) return d;
    if (a == 255) return s;
    // Red and blue sit 16 bits apart and a product is at most 65025, so blue never carries into
    // red. With a = 128, source 200 over 100 gives 100 + 49 = 149.
    const uint32_t rb =
        ((((s & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + ((((d & 0xFF00FFu) * ia) >> 8) & 0xFF00FFu);
    const uint32_t g = (((((s >> 8) & 0xFFu) * a) >> 8) + ((((d >> 8) & 0xFFu) * ia) >> 8)) << 8;
    // The source alpha is weighted by 255, not by itself: 128 over an opaque pixel gives 127 + 126
    // = 253.
    const uint32_t top = ((((s >> 24) * 255) >> 8) + (((d >> 24) * ia) >> 8)) << 24;
    return top | rb | g;
}

#if defined(__SSE2__)
// Two pixels unpacked to 16-bit channels: s * m / 256 + d * (255 - a) / 256 with m = a for the
// colours and 255 for the alpha channel (lanes 3 and 7).
inline __m128i BlendCopyHalf(__m128i s, __m128i d) {
    // Copies each pixel's alpha, lanes 3 and 7, into all four of its lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i m =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    // For values 0 to 255 the exclusive or equals 255 - alpha.
    const __m128i ia = _mm_xor_si128(alpha, _mm_set1_epi16(255));
    // Products reach 65025, past the signed range, so the shift must be the logical one; the low
    // 16 bits hold the whole product.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, m), 8), _mm_srli_epi16(_mm_mullo_epi16(d, ia), 8));
}
#endif

// One row of n source pixels blended over n output pixels (see BlendCopyRect); four at a time
// where SSE2 is there (every x86-64), clear and opaque source pixels picked without branches.
void BlendCopyRow(uint32_t* __restrict out, const uint32_t* __restrict src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = BlendCopyHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = BlendCopyHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        // Each lane is at most 254 here, so the saturating pack changes nothing.
        const __m128i blended = _mm_packus_epi16(lo, hi);
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
        // The masks are all ones or all zeros per pixel, so clear pixels keep d, opaque ones take
        // s, and the rest fall through to the blended value, as in BlendCopyPixel's early returns.
        const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
        const __m128i picked = _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(clear, opaque), blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), picked);
    }
#endif
    // Takes the last n % 4 pixels, or the whole row without SSE2.
    for (; i < n; ++i) out[i] = BlendCopyPixel(src[i], out[i]);
}

// MixRows for one pixel.
inline uint32_t MixPixel(uint32_t a, uint32_t b, uint32_t f, uint32_t alpha) {
    // The weights sum to 256, so the largest sum, 0xFF00FF * 256, still fits in 32 bits. f = 0
    // gives the upper row exactly and f = 256 the lower.
    const uint32_t rb = (((a & 0xFF00FFu) * (256 - f) + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * (256 - f) + (b & 0x00FF00u) * f) >> 8) & 0x00FF00u;
    return alpha | rb | g;
}

}  // namespace

bool WritableSurface(const SDL_Surface* surface) {
    // Null is accepted, so a caller can pass on an output it failed to get.
    if (!surface || !surface->pixels) return false;
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

void MixRows(const uint32_t* __restrict upper, const uint32_t* __restrict lower, uint32_t* __restrict out,
             int n, uint32_t f, uint32_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit channels: 255 * 256 still fits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i wu = _mm_set1_epi16(static_cast<short>(256 - f)),
                  wl = _mm_set1_epi16(static_cast<short>(f));
    // The mixed top byte is masked off and replaced, so the sources' own alpha never reaches the
    // output.
    const __m128i colours = _mm_set1_epi32(0x00FFFFFF), top = _mm_set1_epi32(static_cast<int>(alpha));
    for (; i + 4 <= n; i += 4) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        auto mix = [&](__m128i u16, __m128i l16) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(u16, wu), _mm_mullo_epi16(l16, wl)), 8);
        };
        const __m128i lo = mix(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(l, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(l, zero));
        const __m128i mixed = _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), colours), top);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
    }
#endif
    for (; i < n; ++i) out[i] = MixPixel(upper[i], lower[i], f, alpha);
}

bool BlendCopyRect(SDL_Surface* surface, const SDL_Rect& to, const SDL_Rect& clip, const uint32_t* src,
                   int srcPitch) {
    if (!WritableSurface(surface) || !src) return false;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect inClip, area;
    // An empty overlap counts as success: nothing is left for the caller to draw another way.
    if (!SDL_IntersectRect(&to, &clip, &inClip) || !SDL_IntersectRect(&inClip, &bounds, &area)) return true;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Skips the source pixels that were cut off: with to.x = -5 and area.x = 0 the row starts
        // at source column 5. srcPitch counts pixels here, while the surface's pitch counts bytes.
        const uint32_t* from = src + static_cast<ptrdiff_t>(y - to.y) * srcPitch + (area.x - to.x);
        BlendCopyRow(PixelRow(surface->pixels, surface->pitch, y) + area.x, from, area.w);
    }
    return true;
}

bool SolidFillRect(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    if (!WritableSurface(surface)) return false;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    // Written as it is, without blending, so a translucent colour would replace what lies under
    // it. RGB888 has no alpha mask, which leaves the top byte 0.
    const uint32_t pixel = SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a);
    for (int y = area.y; y < area.y + area.h; ++y)
        std::fill_n(PixelRow(surface->pixels, surface->pitch, y) + area.x, area.w, pixel);
    return true;
}

bool BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    if (!WritableSurface(surface)) return false;
    const bool hasAlpha = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    const auto a = static_cast<uint8_t>(color.a);
    // The colour is constant, so its share is worked out once and each byte needs one multiply and
    // one add. With a = 128, colour 200 over 100 gives 100 + 49 = 149.
    const auto inva = static_cast<uint8_t>(255 - a);
    auto premultiplied = [a](uint8_t c) {
        return static_cast<uint8_t>(Div255(static_cast<uint16_t>(c * a)));
    };
    // Bytes of a pixel in memory, little-endian: blue, green, red, then alpha (ARGB8888) or the
    // unused byte, which SDL leaves 0 (RGB888).
    const std::array<uint8_t, 4> keep{inva, inva, inva, hasAlpha ? inva : uint8_t{0}};
    const std::array<uint8_t, 4> add{premultiplied(color.b), premultiplied(color.g), premultiplied(color.r),
                                     hasAlpha ? a : uint8_t{0}};
    std::array<uint8_t, 16> keep16{}, add16{};
    // Four pixels fill 16 bytes, and each row starts on a pixel, so byte i always meets its own
    // channel.
    for (size_t i = 0; i < 16; ++i) keep16[i] = keep[i % 4], add16[i] = add[i % 4];
    const size_t rowBytes = static_cast<size_t>(area.w) * 4;
    // Seven pixels are 28 bytes: 16 go through the main call and 12 through the tail.
    const size_t whole = rowBytes / 16 * 16;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch +
                    static_cast<ptrdiff_t>(area.x) * 4;
        BlendRow(row, whole, keep16.data(), add16.data());
        if (whole < rowBytes) {
            // The last pixels of the row, through a 16-byte copy.
            std::array<uint8_t, 16> tail{};
            std::memcpy(tail.data(), row + whole, rowBytes - whole);
            // Blending the full 16 bytes in place would touch pixels right of the rectangle; the
            // padding is blended too but never copied back.
            BlendRow(tail.data(), 16, keep16.data(), add16.data());
            std::memcpy(row + whole, tail.data(), rowBytes - whole);
        }
    }
    return true;
}

}  // namespace platform
