/*
 * Turns scripted actions into queued input events and frames, and passes application-level changes
 * on to the scene. The input helpers queue events and then call Step, so that the frame which
 * follows handles them. Button presses, focus and pause bypass that queue, which is why they are
 * noted in the recorder, if one is set, before they take effect. A derived host calls CreateScene
 * before using any of this, and DestroyScene while the clock it passed in still exists.
 */
#include "app/host/host.h"

#include "engine/app/application.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"

namespace twofold::app {

// A target rate of zero or less counts as unset and gives 1/60 s.
double Host::FrameSeconds() {
    const int fps = engine::Application::targetFrameRate();
    return 1.0 / (fps > 0 ? fps : 60);
}

void Host::CreateScene(engine::Clock& clock) {
    scene_ = std::make_unique<engine::Scene>(clock);
    events_ = std::make_unique<engine::EventSystem>(*scene_);
}

// The event system was built on the scene, so it goes first. DestroyAll runs while scene_ is still
// set; a second call does nothing.
void Host::DestroyScene() {
    events_.reset();
    if (scene_) scene_->DestroyAll();
    scene_.reset();
}

// Press and release get a frame each. While steps are held, the events are queued but no frame
// runs here.
void Host::Tap(engine::Vector2 screen) {
    using K = engine::InputEvent::Kind;
    events_->Enqueue({K::PointerMove, -1, screen});
    events_->Enqueue({K::PointerDown, -1, screen});
    Step();
    events_->Enqueue({K::PointerUp, -1, screen});
    Step();
}

void Host::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    using K = engine::InputEvent::Kind;
    events_->Enqueue({K::PointerMove, -1, from});
    events_->Enqueue({K::PointerDown, -1, from});
    Step();
    // Starts at 1 because the press already happened at `from`; with 10 steps, i = 5 is the
    // midpoint and i = 10 lands on `to`.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        events_->Enqueue({K::PointerMove, -1, from + (to - from) * t});
        Step();
    }
    events_->Enqueue({K::PointerUp, -1, to});
    Step();
}

void Host::Key(engine::KeyCode key) {
    using K = engine::InputEvent::Kind;
    events_->Enqueue({K::KeyDown, -1, {}, key});
    Step();
    events_->Enqueue({K::KeyUp, -1, {}, key});
    Step();
}

// Walks the clock in single steps instead of one jump: 3 steps of 1/60 s make three advances, each
// followed by a zero advance for the workers it woke.
void Host::AdvanceSteps(engine::VirtualClock& clock, double step, uint32_t steps) {
    for (uint32_t i = 0; i < steps; ++i) {
        clock.Advance(step);
        clock.Advance(0);
    }
}

void Host::PadConnected(int id, bool connected, const std::string& name) {
    using K = engine::InputEvent::Kind;
    engine::InputEvent e{connected ? K::PadAdded : K::PadRemoved, id};
    e.padName = name;
    events_->Enqueue(e);
    Step();
}

void Host::PadButton(int id, engine::PadButton button) {
    using K = engine::InputEvent::Kind;
    engine::InputEvent e{K::PadButtonDown, id};
    e.padButton = button;
    events_->Enqueue(e);
    Step();
    e.kind = K::PadButtonUp;
    events_->Enqueue(e);
    Step();
}

void Host::PadStick(int id, float x, float y) {
    using K = engine::InputEvent::Kind;
    engine::InputEvent e{K::PadAxisMoved, id};
    e.padAxis = engine::PadAxis::LeftX;
    e.axisValue = x;
    events_->Enqueue(e);
    // Both axes are queued before the one Step, so the game does not see a frame with only x
    // changed.
    e.padAxis = engine::PadAxis::LeftY;
    e.axisValue = y;
    events_->Enqueue(e);
    Step();
}

void Host::PressButton(engine::Button& button) {
    if (recorder_) recorder_->NotePress(button.gameObject()->name());
    button.Press();
}

void Host::Focus(bool hasFocus) {
    if (recorder_) recorder_->NoteFocus(hasFocus);
    engine::Application::SetFocused(hasFocus);
    scene_->SendApplicationFocus(hasFocus);
}

void Host::Pause(bool paused) {
    if (recorder_) recorder_->NotePause(paused);
    scene_->SendApplicationPause(paused);
}

// The flag is set before the event goes out, so a quit handler that calls back in here returns at
// once.
void Host::Shutdown() {
    if (shut_down_ || !scene_) return;
    shut_down_ = true;
    scene_->SendApplicationQuit();
}

}  // namespace twofold::app
