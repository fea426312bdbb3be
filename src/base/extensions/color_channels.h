#pragma once
// Set one channel of a widget's or sprite's colour, leaving the other three.
#include "engine/canvas/graphic.h"
#include "engine/render/sprite_renderer.h"

namespace twofold {

namespace Kelvor::Extensions {

inline void SetRed(engine::Graphic& g, float v) {
    g.color.r = v;
}
inline void SetGreen(engine::Graphic& g, float v) {
    g.color.g = v;
}
inline void SetBlue(engine::Graphic& g, float v) {
    g.color.b = v;
}
inline void SetAlpha(engine::Graphic& g, float v) {
    g.color.a = v;
}

inline void SetRed(engine::SpriteRenderer& s, float v) {
    s.color.r = v;
}
inline void SetGreen(engine::SpriteRenderer& s, float v) {
    s.color.g = v;
}
inline void SetBlue(engine::SpriteRenderer& s, float v) {
    s.color.b = v;
}
inline void SetAlpha(engine::SpriteRenderer& s, float v) {
    s.color.a = v;
}

}  // namespace Kelvor::Extensions

}  // namespace twofold
