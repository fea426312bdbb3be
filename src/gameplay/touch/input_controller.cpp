/*
 * Turns pointer events into scene positions. While enabled, the component listens to the current
 * event system: moves update touchPosition, and an unhandled press passes that stored position to
 * the OnTouchStart listeners. A press therefore depends on an earlier move having set the
 * position.
 */
#include "gameplay/touch/input_controller.h"

#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"
#include "engine/input/event_system.h"

namespace twofold {

using engine::EventSystem;
using engine::PointerEventData;

engine::Vector2 ScreenToScene(engine::Camera* camera, engine::Vector2 screen) {
    if (!camera) camera = engine::Camera::main();
    // With no camera at all, the screen point is returned unconverted.
    if (!camera) return screen;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

void InputController::OnEnable() {
    EventSystem* es = EventSystem::current();
    if (!es) return;
    // The delegates returned by Add are kept because OnDisable needs them to remove these same
    // listeners.
    position_ = es->onPointerMoved.Add([this](const PointerEventData& e) { OnPlayerPosition(e); });
    touch_ = es->onUnhandledPress.Add([this](const PointerEventData& e) { OnPlayerTouch(e); });
}

void InputController::OnDisable() {
    if (EventSystem* es = EventSystem::current()) {
        es->onPointerMoved.Remove(position_);
        es->onUnhandledPress.Remove(touch_);
    }
}

void InputController::OnPlayerPosition(const PointerEventData& e) {
    touchPosition = ScreenToScene(_camera.Get(), e.screenPosition);
}

// The tap carries no position of its own: it reports the last one the pointer reported.
void InputController::OnPlayerTouch(const PointerEventData&) {
    OnTouchStart.Invoke(touchPosition);
}

}  // namespace twofold
