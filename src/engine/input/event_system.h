#pragma once
// Routes pointer and key input to widgets. A press goes to the top-most raycast-target graphic
// under the pointer (canvases by sortingOrder, then draw order within a canvas) and bubbles up to
// the nearest ancestor that handles it. A canvas group that does not block raycasts lets the
// pointer through to what lies below; one that is not interactable stops the pointer without
// handing it to anything. Presses and clicks that hit no widget at all go to onUnhandledPress /
// onUnhandledClick (the playfield's tap surface listens there).
//
// The platform queues raw events with Enqueue; they are dispatched at the start of the next frame.
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/delegate/delegate.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"

namespace engine {

class Scene;
class GameObject;
class Component;
class Graphic;

struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        PadAdded,
        PadRemoved,
        PadButtonDown,
        PadButtonUp,
        PadAxisMoved
    };
    Kind kind = Kind::PointerMove;
    int pointerId = -1;      // -1 mouse, 0.. touches; the controller's id for pad events
    Vector2 screenPosition;  // canvas pixels, y down
    KeyCode key = KeyCode::None;
    PadButton padButton = PadButton::None;
    PadAxis padAxis = PadAxis::LeftX;
    float axisValue = 0;  // -1 .. 1
    std::string padName;  // PadAdded
};

// What takes the pointer where, as the scene stands when it is made: one walk of the canvases
// serves many hit tests in a row (a menu's focus asks for every button) while nothing changes.
class RaycastTargets {
  public:
    explicit RaycastTargets(const Scene& scene);
    // As EventSystem::Raycast.
    Graphic* Raycast(Vector2 canvasPosition, bool* blocked = nullptr) const;

  private:
    // A target with its placement, worked out once: many points are tested against each.
    struct Target {
        Graphic* graphic;
        Affine2D canvasToLocal;
        Rect rect;
    };
    // Active raycast targets, top-most canvas first, in each the top-most first.
    std::vector<std::vector<Target>> canvases_;
};

class EventSystem {
  public:
    // Dispatches queued events at every frame start of `scene`; becomes current().
    explicit EventSystem(Scene& scene);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    void Enqueue(const InputEvent& e) { queue_.push_back(e); }
    bool HasQueued() const { return !queue_.empty(); }
    const std::vector<InputEvent>& queued() const { return queue_; }
    void DispatchQueued();
    void Dispatch(const InputEvent& e);

    // The graphic that takes a pointer at `canvasPosition` (canvas units, y up), or null. Sets
    // *blocked when the top-most hit is stopped by a non-interactable group.
    Graphic* Raycast(Vector2 canvasPosition, bool* blocked = nullptr) const;
    // The same hit tests for many points while the scene stands still.
    RaycastTargets Targets() const { return RaycastTargets(scene_); }

    // Movement (canvas units) after which a press becomes a drag.
    float dragThreshold = 10;

    ListenerList<const PointerEventData&> onPointerMoved;    // every pointer position, first
    ListenerList<const PointerEventData&> onUnhandledPress;  // presses that hit no widget
    ListenerList<const PointerEventData&> onUnhandledClick;  // releases of such presses, no drag
    ListenerList<const InputEvent&> onDispatch;  // every raw event as it is dispatched (recording)

  private:
    struct PointerState {
        PointerEventData data;
        Ref<Component> pressHandler, clickHandler, dragHandler;
        bool missed = false;
    };
    void Down(int id, Vector2 screen);
    void Move(int id, Vector2 screen);
    void Up(int id, Vector2 screen);
    PointerEventData MakeData(int id, Vector2 screen) const;

    Scene& scene_;
    Delegate<void()> frame_hook_;
    std::vector<InputEvent> queue_;
    std::map<int, PointerState> pointers_;
};

// Canvas units (y up) <-> canvas pixels (y down).
inline Vector2 ScreenToCanvas(Vector2 screen) {
    return {screen.x, 1920 - screen.y};
}

}  // namespace engine
