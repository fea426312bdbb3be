#pragma once
// A translucent colour blended over a rectangle of a 32-bit software surface, exactly as SDL's
// software renderer blends a fill (SDL_BLENDMODE_BLEND: each colour channel becomes
// c * a / 255 + d * (255 - a) / 255 in integers), but a row of bytes at a time, which the compiler
// vectorises; SDL's own loop takes a pixel at a time and is most of a translucent panel's cost.
#include <SDL.h>

namespace platform {

// Blends into `surface` (ARGB8888 or RGB888; the lock, if it needs one, is the caller's) inside
// `rect` cut to the surface's bounds (its clip rectangle is not consulted). False, drawing
// nothing, for any other pixel format.
bool BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);

}  // namespace platform
