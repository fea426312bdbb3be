#pragma once
// Writes RGBA pixels as a PNG file (deflate "stored" blocks: no compression library needed, the
// files are larger but exact). Used for screenshots, never in the normal frame loop.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// `rgba`: width * height * 4 bytes, rows top first. Written atomically; false on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace platform
