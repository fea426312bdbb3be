#include "engine/canvas/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {
float text_size_scale = 1;
}  // namespace

void SetTextSizeScale(float scale) {
    text_size_scale = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f;
}
float TextSizeScale() {
    return text_size_scale;
}

void Graphic::Awake() {
    transform()->MakeRect();
}

}  // namespace engine
