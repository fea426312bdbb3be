#pragma once
// Named pictures drawn by code (backgrounds, icons such as the infinity sign). A renderer asks the
// painter for a picture of the size it needs and keeps the result, so a static picture costs one
// paint per size, not one per frame. Names are what Image::sprite and SpriteRenderer::sprite hold.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Fills `pixels` (width x height, rows top first, 0xAARRGGBB) with the picture.
using SpritePainter = std::function<void(int width, int height, uint32_t* pixels)>;

struct SpriteEntry {
    SpritePainter paint;
    bool opaque = false;  // every pixel fully opaque: drawn without blending
};

class SpriteLibrary {
  public:
    static void Register(std::string name, SpritePainter painter, bool opaque = false);
    static const SpriteEntry* Find(std::string_view name);
};

// 0xAARRGGBB from 0..1 channels.
uint32_t PackArgb(float r, float g, float b, float a);

}  // namespace engine
