#pragma once
// Taps on the playfield as scene positions. InputController follows the pointer ("PlayerPosition")
// and reports a press ("PlayerTouch") with the last position it saw; presses that a widget takes
// (buttons of the HUD) do not reach it.
#include "engine/delegate/delegate.h"
#include "engine/input/pointer_events.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

namespace twofold {

class InputController : public engine::Component {
  public:
    engine::Ref<engine::Camera> _camera;  // the main camera when empty
    engine::ListenerList<engine::Vector2> OnTouchStart;
    engine::Vector2 touchPosition;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPlayerPosition(const engine::PointerEventData& e);
    void OnPlayerTouch(const engine::PointerEventData& e);
    engine::Delegate<void(const engine::PointerEventData&)> position_, touch_;
};

// Screen point (canvas pixels, y down) -> scene point at depth 0 through `camera` (main when null).
engine::Vector2 ScreenToScene(engine::Camera* camera, engine::Vector2 screen);

}  // namespace twofold
