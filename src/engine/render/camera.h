#pragma once
// The orthographic camera of the playfield: `orthographicSize` is half the visible height in world
// units; the visible width follows the aspect of the area it draws into. World-space objects are
// drawn through it under the canvas.
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color backgroundColor = Color(0.06f, 0.07f, 0.16f, 1);
    // Screen points are reference-canvas pixels with y down (the platform maps window pixels onto
    // the letterboxed canvas), so this is the canvas size unless a backend draws elsewhere.
    Vector2 pixelSize{1080, 1920};

    float aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1; }
    // Screen points (canvas pixels, y down) <-> world units, at depth 0.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    static Camera* main();  // the first active camera in the scene
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
