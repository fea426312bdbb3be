#pragma once
// World-space drawing: sprites and tiles placed by their transform and seen through the camera.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    // What to draw: a named sprite, or a procedural shape of `size` world units.
    ImageShape shape = ImageShape::RoundedRectangle;
    std::string sprite;
    Vector2 size{1, 1};
    float cornerRadius = 0.15f;  // world units
    Color color = Color::White();
    bool hasShadow = false;
    Color shadowColor = Color(0, 0, 0, 0.35f);
    Vector2 shadowOffset{0, -0.08f};
    // Higher orders draw above lower ones; within one order, children draw above parents.
    int sortingOrder = 0;
};

// A label drawn in world space (numbers on tiles).
class TextRenderer : public Component {
  public:
    std::string text;
    float fontSize = 0.4f;  // world units
    Color color = Color::White();
    bool bold = true;
    FontKind font = FontKind::Text;
    // The label shrinks to fit this box (world units); zero means no limit.
    Vector2 maxSize{0, 0};
    int sortingOrder = 1;
};

}  // namespace engine
