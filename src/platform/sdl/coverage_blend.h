#pragma once
// Text drawn straight into a software output: a label's glyph coverage blended in one colour,
// leaving exactly the pixels SDL's software renderer leaves when it copies the label's white
// texture (coverage as alpha) tinted with that colour. SDL takes such a tinted copy through its
// generic per-pixel blitters, which divide seven times a pixel; this does the same sums four
// pixels at a time (SSE2) and reads one byte of coverage a pixel instead of four.
#include <SDL.h>

#include <cstdint>

namespace platform {

// A label's coverage, 0 to 255, `w` bytes a row.
struct Coverage {
    const uint8_t* pixels = nullptr;
    int w = 0, h = 0;
};

// Blends `coverage` in `tint` into `surface` (ARGB8888 or RGB888; the lock, if it needs one, is
// the caller's) over `to`, only inside `clip` and the surface: what SDL_RenderCopy of the white
// texture to `to` with SDL_BLENDMODE_BLEND and `tint` as colour and alpha modulation leaves, the
// texture stretched by nearest pixels as SDL steps through it where `to` is of another size.
// False, drawing nothing, where it would not leave the same: another pixel format, or a stretched
// copy that the clip or the surface's edge cuts (SDL samples a cut one from its part).
bool BlendCoverage(SDL_Surface* surface, const SDL_Rect& to, const SDL_Rect& clip, const Coverage& coverage,
                   SDL_Color tint);

// The output rectangle SDL's software renderer copies a texture to for a destination in floats.
SDL_Rect SoftwareCopyRect(const SDL_FRect& dst);

}  // namespace platform
