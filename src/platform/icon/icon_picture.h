#pragma once
// The application icon: two tiles on a rounded navy square, drawn on a 64-unit grid. The window
// icon is drawn from it at run time, the installed SVG and PNG icons at build time.
#include <array>
#include <cstdint>
#include <vector>

namespace platform {

struct IconRgba {
    uint8_t r, g, b, a;
};

struct IconTile {
    float left, top, side, radius;
    IconRgba colour;
};

// Back to front; the black "lips" are the tiles' shadows.
inline constexpr std::array<IconTile, 5> kIconTiles{{
    {0, 0, 64, 14, {38, 30, 84, 255}},
    {22, 26, 36, 8, {0, 0, 0, 90}},
    {22, 22, 36, 8, {255, 94, 98, 255}},
    {8, 12, 20, 5, {0, 0, 0, 90}},
    {8, 8, 20, 5, {255, 196, 64, 255}},
}};

// size x size pixels, row by row, straight (not premultiplied) alpha.
std::vector<IconRgba> DrawIcon(int size);

}  // namespace platform
