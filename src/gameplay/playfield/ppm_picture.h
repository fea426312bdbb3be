#pragma once
// Binary PPM pictures (P6, 8 bits per channel), the form the asset generator writes the theme
// pictures in, and their bilinear scaling to any size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace twofold {

// The file's bytes as read, pixels (RGB, rows top first) from `pixels` on: no second copy of a
// screen-sized picture.
struct PpmPicture {
    int width = 0, height = 0;
    std::string bytes;
    size_t pixels = 0;
};

struct PpmSize {
    int width = 0, height = 0;
};

// The picture's size from its header and the file's length alone (the pixels are not read): what
// ReadPpm would accept, unless the file changes in between. Nothing for anything else.
std::optional<PpmSize> ReadPpmSize(const std::string& path);
std::optional<PpmPicture> ReadPpm(const std::string& path);

// Fills `out` (width x height, 0xAARRGGBB, opaque) with the picture sampled bilinearly at pixel
// centres, edges clamped.
void PaintScaled(const PpmPicture& picture, int width, int height, uint32_t* out);
// The same from the file at `path`, read a row at a time: false (and `out` partly painted) when it
// is not a picture ReadPpm would accept or it changed as it was read.
bool PaintScaledFile(const std::string& path, int width, int height, uint32_t* out);

}  // namespace twofold
