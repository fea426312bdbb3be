/*
 * Turns queued raw events into handler calls on components and into the polled state of Input and
 * Gamepad. At frame start the hook dispatches the queue, then advances that state. Pointer events
 * go through Down, Move and Up, which share one PointerState per pointer id: Down raycasts and
 * remembers the handlers it finds, Move may turn the press into a drag, and Up erases the state
 * and finishes the press as a drag or a possible click.
 */
#include "engine/input/event_system.h"

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/core/component_cast.h"
#include "engine/core/scene.h"
#include "engine/render/draw_order.h"
#include "engine/time/time.h"

namespace engine {
namespace {

EventSystem* g_current = nullptr;

// The nearest component of `go` or its ancestors implementing I, active and enabled.
template <class I>
Component* FindHandler(GameObject* go) {
    // A disabled match does not end the search: the walk goes on to the next component, then to
    // the parent, and gives null past the root.
    for (; go; go = go->parent())
        for (const auto& c : go->components())
            if (ComponentCast<I>(c.get()) && c->isActiveAndEnabled() && !go->isDestroyQueued())
                return c.get();
    return nullptr;
}

template <class I>
I* As(const Ref<Component>& ref) {
    // Handlers found at press time are checked again on use, since one disabled in between must
    // not be called.
    Component* c = ref.Get();
    return c && c->isActiveAndEnabled() ? ComponentCast<I>(c) : nullptr;
}

// Whether the pointer passes through (false) or is stopped (true) and whether it may act.
struct GroupVerdict {
    bool blocksRaycasts = true;
    bool interactable = true;
};
GroupVerdict Groups(const GameObject* go) {
    // Flags are combined upwards, so one false holds: a group with interactable true under a
    // parent group with false yields false. With ignoreParentGroups on the inner one the loop
    // stops after its own flags, and the result is true.
    GroupVerdict v;
    for (; go; go = go->parent()) {
        if (const auto* g = go->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
            v.interactable = v.interactable && g->interactable;
            if (g->ignoreParentGroups) break;
        }
    }
    return v;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
    g_current = this;
    frame_hook_ = scene_.onFrameStart.Add([this] {
        DispatchQueued();
        Input::NewFrame();  // keys that arrived before this frame read as "down" during it
        Gamepad::NewFrame(Time::unscaledDeltaTime());
    });
}

EventSystem::~EventSystem() {
    // The hook captures this, so it must not outlive the object; the scene has to be alive here.
    scene_.onFrameStart.Remove(frame_hook_);
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() {
    return g_current;
}

void EventSystem::DispatchQueued() {
    std::vector<InputEvent> events;
    // Events that a handler enqueues while this runs land in the emptied queue and wait for the
    // next call, and the loop's vector is not changed under it.
    events.swap(queue_);
    for (const InputEvent& e : events) Dispatch(e);
}

void EventSystem::Dispatch(const InputEvent& e) {
    onDispatch.Invoke(e);
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            Down(e.pointerId, e.screenPosition);
            break;
        case InputEvent::Kind::PointerMove:
            Move(e.pointerId, e.screenPosition);
            break;
        case InputEvent::Kind::PointerUp:
            Up(e.pointerId, e.screenPosition);
            break;
        case InputEvent::Kind::KeyDown:
            Input::FeedKey(e.key, true);
            break;
        case InputEvent::Kind::KeyUp:
            Input::FeedKey(e.key, false);
            break;
        case InputEvent::Kind::PadAdded:
            Gamepad::FeedConnected(e.pointerId, e.padName);
            break;
        case InputEvent::Kind::PadRemoved:
            Gamepad::FeedDisconnected(e.pointerId);
            break;
        case InputEvent::Kind::PadButtonDown:
        case InputEvent::Kind::PadButtonUp:
            Gamepad::FeedButton(e.pointerId, e.padButton, e.kind == InputEvent::Kind::PadButtonDown);
            break;
        case InputEvent::Kind::PadAxisMoved:
            Gamepad::FeedAxis(e.pointerId, e.padAxis, e.axisValue);
            break;
    }
}

RaycastTargets::RaycastTargets(const Scene& scene) {
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Target>& targets = canvases_.emplace_back();
        // Placement is captured here, while Raycast reads the canvas groups at call time; a moved
        // or destroyed graphic needs a new RaycastTargets.
        VisitInDrawOrder(*(*it)->gameObject(), [&](const GameObject& go) {
            for (Graphic* g : go.GetComponents<Graphic>())
                if (g->raycastTarget && g->isActiveAndEnabled())
                    targets.push_back({g, g->transform()->localToWorld().Inverse(), g->transform()->rect()});
        });
        std::reverse(targets.begin(), targets.end());  // later in draw order is higher
    }
}

Graphic* RaycastTargets::Raycast(Vector2 canvasPosition, bool* blocked) const {
    if (blocked) *blocked = false;
    for (const std::vector<Target>& targets : canvases_) {
        for (const Target& t : targets) {
            if (!t.rect.Contains(t.canvasToLocal.Apply(canvasPosition))) continue;
            Graphic* g = t.graphic;
            const GroupVerdict groups = Groups(g->gameObject());
            if (!groups.blocksRaycasts) continue;  // the pointer passes through
            // The search ends here instead of trying what lies below; blocked tells the caller
            // this null from a plain miss.
            if (!groups.interactable) {
                if (blocked) *blocked = true;
                return nullptr;
            }
            return g;
        }
    }
    return nullptr;
}

Graphic* EventSystem::Raycast(Vector2 canvasPosition, bool* blocked) const {
    return RaycastTargets(scene_).Raycast(canvasPosition, blocked);
}

PointerEventData EventSystem::MakeData(int id, Vector2 screen) const {
    PointerEventData d;
    d.pointerId = id;
    d.screenPosition = screen;
    d.position = ScreenToCanvas(screen);
    return d;
}

void EventSystem::Down(int id, Vector2 screen) {
    Input::FeedPointer(screen, true);
    PointerState& p = pointers_[id];
    p = PointerState{};
    p.data = MakeData(id, screen);
    p.data.pressPosition = p.data.position;
    onPointerMoved.Invoke(p.data);

    bool blocked = false;
    Graphic* hit = Raycast(p.data.position, &blocked);
    if (!hit) {
        // A blocked press is neither a hit nor missed: its entry stays in the map with no
        // handlers, so the release triggers no unhandled click.
        p.missed = !blocked;
        if (p.missed) onUnhandledPress.Invoke(p.data);
        return;
    }
    GameObject* go = hit->gameObject();
    // The lookups are independent, so the click, drag and press handlers of one press may sit on
    // different ancestors.
    p.clickHandler = FindHandler<IPointerClickHandler>(go);
    p.dragHandler = FindHandler<IDragHandler>(go);
    if (Component* c = FindHandler<IPointerDownHandler>(go)) {
        p.pressHandler = c;
        dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(p.data);
    } else {
        p.pressHandler = FindHandler<IPointerUpHandler>(go);
    }
}

void EventSystem::Move(int id, Vector2 screen) {
    auto it = pointers_.find(id);
    PointerEventData d = MakeData(id, screen);
    if (it == pointers_.end()) {
        Input::FeedPointer(screen, false);
        onPointerMoved.Invoke(d);
        return;
    }
    Input::FeedPointer(screen, true);
    PointerState& p = it->second;
    d.pressPosition = p.data.pressPosition;
    d.delta = d.position - p.data.position;
    d.dragging = p.data.dragging;
    p.data = d;
    onPointerMoved.Invoke(p.data);
    if (!p.dragHandler) return;
    // Distance is measured from the press, inclusively: from (100, 200) to (106, 208) is 10 and
    // starts a drag at the default threshold. The flag then stays set even if the pointer returns,
    // and this same event also delivers OnDrag.
    if (!p.data.dragging && (p.data.position - p.data.pressPosition).Length() >= dragThreshold) {
        p.data.dragging = true;
        if (Component* c = p.dragHandler.Get())
            if (Component* b = FindHandler<IBeginDragHandler>(c->gameObject()))
                dynamic_cast<IBeginDragHandler*>(b)->OnBeginDrag(p.data);
    }
    if (p.data.dragging)
        if (auto* h = As<IDragHandler>(p.dragHandler)) h->OnDrag(p.data);
}

void EventSystem::Up(int id, Vector2 screen) {
    Input::FeedPointer(screen, false);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so a handler that dispatches a new press with
    // this id does not lose it.
    PointerState p = it->second;
    pointers_.erase(it);
    const Vector2 last = p.data.position;
    p.data.screenPosition = screen;
    p.data.position = ScreenToCanvas(screen);
    p.data.delta = p.data.position - last;

    if (auto* h = As<IPointerUpHandler>(p.pressHandler)) h->OnPointerUp(p.data);
    if (p.data.dragging) {
        if (Component* c = p.dragHandler.Get())
            if (Component* e = FindHandler<IEndDragHandler>(c->gameObject()))
                dynamic_cast<IEndDragHandler*>(e)->OnEndDrag(p.data);
        return;
    }
    if (p.missed) {
        onUnhandledClick.Invoke(p.data);
        return;
    }
    // A click needs the release over the widget that took the press.
    Graphic* hit = Raycast(p.data.position);
    if (!hit || !p.clickHandler) return;
    // Handlers are compared, not graphics: press and release may hit different children as long as
    // both resolve to the same click handler.
    if (FindHandler<IPointerClickHandler>(hit->gameObject()) != p.clickHandler.Get()) return;
    if (auto* h = As<IPointerClickHandler>(p.clickHandler)) h->OnPointerClick(p.data);
}

}  // namespace engine
