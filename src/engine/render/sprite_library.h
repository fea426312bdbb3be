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
    // A picture's own size, when it has one: drawn larger it holds no more detail, so a renderer
    // may keep it at this size and scale it up as it draws (0: a drawing of any size).
    int nativeWidth = 0, nativeHeight = 0;
};

class SpriteLibrary {
  public:
    static void Register(std::string name, SpritePainter painter, bool opaque = false, int nativeWidth = 0,
                         int nativeHeight = 0);
    static const SpriteEntry* Find(std::string_view name);
};

// 0xAARRGGBB from 0..1 channels.
uint32_t PackArgb(float r, float g, float b, float a);

}  // namespace engine
