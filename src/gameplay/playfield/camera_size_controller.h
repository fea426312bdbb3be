#pragma once
// Playfield fitting on a portrait screen of any aspect ratio.
//   CameraSizeController: widens the orthographic view when the screen is too narrow for the area
//     that must stay visible, then announces the half-height as "cameraSizeChange".
//   AnchorObjectPosition: keeps an object `top` units below the top edge of the view.
//   SpriteStretch: scales a background sprite to the view.
#include <cstdint>

#include "engine/render/camera.h"

namespace twofold {

class CameraSizeController : public engine::Component {
  public:
    engine::Vector2 controlSize{5.6f, 10};
    engine::Vector2 offset;
    // Fraction of the screen height kept free along the bottom edge (the ad banner strip): the
    // view widens and moves down so the playfield fits in what is left above it.
    float bottomReserve = 0;
    engine::Ref<engine::Transform> targetAnchors;
    int32_t hasCameraSizeChange = 0;

    void Awake() override;
    void Start() override;
    void CalculateMinSize();
};

class AnchorObjectPosition : public engine::Component {
  public:
    float top = 1;
    void UpdatePosition(float currentSize);
};

class SpriteStretch : public engine::Component {
  public:
    enum class Type { None = 0, Horizontal = 1, Vertical = 2, FillBoth = 3, AspectRatio = 4 };
    engine::Ref<engine::Camera> m_Camera;
    Type stretchType = Type::None;  // set in the scene
    bool autoPosition = true;

    void OnEnable() override;
    void DoStretch(Type type);
};

}  // namespace twofold
