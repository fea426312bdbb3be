#pragma once
// Writes RGBA pixels as a compressed PNG file through SDL_image. Used for screenshots, never in the
// normal frame loop.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// `rgba`: width * height * 4 bytes, rows top first. Written atomically; false on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace platform
