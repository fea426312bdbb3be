#pragma once
// A translucent colour blended over a rectangle of a 32-bit software surface, exactly as SDL's
// software renderer blends a fill (SDL_BLENDMODE_BLEND: each colour channel becomes
// c * a / 255 + d * (255 - a) / 255 in integers), but a row of bytes at a time, which the compiler
// vectorises; SDL's own loop takes a pixel at a time and is most of a translucent panel's cost.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// Whether the functions below write into `surface`: its pixels are at hand (the lock, if it needs
// one, is the caller's) and ARGB8888 or RGB888.
bool WritableSurface(const SDL_Surface* surface);

// Row `y` of 32-bit pixels whose rows start `pitch` bytes apart.
inline uint32_t* PixelRow(void* pixels, int pitch, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
}

// Blends into `surface` (ARGB8888 or RGB888; the lock, if it needs one, is the caller's) inside
// `rect` cut to the surface's bounds (its clip rectangle is not consulted). False, drawing
// nothing, for any other pixel format.
bool BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

// An opaque fill of `rect` cut to the surface, the pixel SDL maps `color` to. SDL's own fill
// writes around the cache (non-temporal stores), so whatever is blended over the rectangle next
// reads it back from memory; this one leaves it in the cache. Same formats as BlendFillRect.
bool SolidFillRect(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

// Copies `src`, ARGB8888 pixels with their own alpha, `srcPitch` pixels a row, into `surface`
// with its top left pixel at `to` (to.w x to.h of it), only inside `clip` and the surface: exactly
// what SDL's software renderer leaves when it copies such a texture with SDL_BLENDMODE_BLEND and
// no colour or alpha modulation. Its blitter gives each byte of a pixel, the alpha byte too,
// s * m / 256 + d * (255 - a) / 256 (both rounded down; m is a, or 255 for the alpha byte); a
// clear source pixel leaves the output as it is and an opaque one replaces it. Same formats as
// BlendFillRect.
bool BlendCopyRect(SDL_Surface* surface, const SDL_Rect& to, const SDL_Rect& clip, const uint32_t* src,
                   int srcPitch);

// One row of n pixels between two rows of opaque pixels, a stretched picture's row:
// each colour byte becomes (upper * (256 - f) + lower * f) / 256 (rounded down, f in 0..256),
// the top byte `alpha` (0xFF000000, or 0 for an output without alpha).
void MixRows(const uint32_t* upper, const uint32_t* lower, uint32_t* out, int n, uint32_t f, uint32_t alpha);

}  // namespace platform
