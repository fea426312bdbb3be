#pragma once
// What a frame shows, as a flat list of drawing commands in canvas units (1080 x 1920, y up), in
// drawing order. The scene is turned into a display list after every frame; a backend draws it,
// and a list equal to the previous one means nothing visible changed (the frame is not drawn).
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace engine {

class Scene;

struct DrawItem {
    enum class Kind : uint8_t { Shape, Text };
    Kind kind = Kind::Shape;
    Affine2D toCanvas;  // local units -> canvas units
    Rect rect;          // in local units
    Color color;
    // Shapes.
    ImageShape shape = ImageShape::Rectangle;
    std::string sprite;
    float cornerRadius = 0;  // local units
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Text.
    std::string text;
    FontKind font = FontKind::Text;
    float fontSize = 0;  // local units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bestFit = false;
    float minFontSize = 0;
    bool wrap = false;
    bool outline = false;
    Color outlineColor;

    // The component drawn (layout checks); not part of what is drawn, so not compared.
    ObjectId source;

    bool operator==(const DrawItem& o) const;
    // Fully covers its rect with an opaque colour (may be drawn without blending).
    bool IsOpaque() const;
};

struct DisplayList {
    Color clearColor = Color::Black();
    std::vector<DrawItem> items;
    bool operator==(const DisplayList& o) const { return clearColor == o.clearColor && items == o.items; }
};

// World objects through the main camera, then the canvases. Invisible things (alpha 0, inactive)
// are left out.
DisplayList BuildDisplayList(const Scene& scene);

}  // namespace engine
