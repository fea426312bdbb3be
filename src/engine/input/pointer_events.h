#pragma once
// Pointer events delivered to widgets. Positions are in reference-canvas units with the origin at
// the lower left (y up); `screenPosition` is the same point with y down. A component receives an event by
// implementing the matching handler interface; the event system gives each press to the top-most
// raycast target under the pointer and bubbles it up to the nearest ancestor that handles it.
#include "engine/math/vector.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;       // -1 for the mouse, finger index for touches
    Vector2 position;        // canvas units
    Vector2 pressPosition;   // where the press began
    Vector2 delta;           // since the previous event
    Vector2 screenPosition;  // canvas pixels, y down: what Camera::ScreenToWorldPoint takes
    bool dragging = false;
    bool used = false;  // a handler may mark the event as consumed
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and release on the same widget without a drag in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
