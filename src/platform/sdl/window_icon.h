#pragma once
// The window's icon, drawn in code like the rest of the game's pictures: two of the game's tiles,
// a small one doubling into a large one.
#include <SDL.h>

namespace platform {

// A 64 x 64 picture; the caller frees it with SDL_FreeSurface. Null when SDL cannot make one.
SDL_Surface* MakeWindowIcon();

}  // namespace platform
