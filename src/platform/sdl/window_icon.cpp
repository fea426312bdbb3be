/*
 * Copies the picture from DrawIcon into a new SDL surface.
 */
#include "platform/sdl/window_icon.h"

#include <cstring>

#include "platform/icon/icon_picture.h"

namespace platform {

SDL_Surface* MakeWindowIcon() {
    constexpr int kSize = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const std::vector<IconRgba> pixels = DrawIcon(kSize);
    // Copied row by row, because a surface's pitch may be larger than the 64 pixels of a row.
    for (int y = 0; y < kSize; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &pixels[static_cast<size_t>(y * kSize)],
                    kSize * sizeof(IconRgba));
    return s;
}

}  // namespace platform
