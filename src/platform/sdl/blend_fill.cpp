#include "platform/sdl/blend_fill.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
inline uint16_t Div255(uint16_t x) {
    return static_cast<uint16_t>((x + 1 + (x >> 8)) >> 8);
}

// One row of `bytes` bytes (a multiple of 16): byte i becomes Div255(byte * keep[i % 16]) + add[i % 16].
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void BlendRow(uint8_t* __restrict row, size_t bytes, const uint8_t* __restrict keep,
              const uint8_t* __restrict add) {
    for (size_t i = 0; i < bytes; i += 16)
        for (size_t j = 0; j < 16; ++j)
            row[i + j] = static_cast<uint8_t>(Div255(static_cast<uint16_t>(row[i + j] * keep[j])) + add[j]);
}

}  // namespace

bool BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
    if (!surface || !surface->pixels) return false;
    const Uint32 format = surface->format->format;
    const bool hasAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    if (!hasAlpha && format != SDL_PIXELFORMAT_RGB888) return false;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    const auto a = static_cast<uint8_t>(color.a);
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
    for (size_t i = 0; i < 16; ++i) keep16[i] = keep[i % 4], add16[i] = add[i % 4];
    const size_t rowBytes = static_cast<size_t>(area.w) * 4;
    const size_t whole = rowBytes / 16 * 16;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch +
                    static_cast<ptrdiff_t>(area.x) * 4;
        BlendRow(row, whole, keep16.data(), add16.data());
        if (whole < rowBytes) {
            // The last pixels of the row, through a 16-byte copy.
            std::array<uint8_t, 16> tail{};
            std::memcpy(tail.data(), row + whole, rowBytes - whole);
            BlendRow(tail.data(), 16, keep16.data(), add16.data());
            std::memcpy(row + whole, tail.data(), rowBytes - whole);
        }
    }
    return true;
}

}  // namespace platform
