#pragma once
// What runs the game: a window on the real clock, or headless on the virtual clock. Both own the
// scene and its event system and run the same frame; scripts drive either through this interface.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/scene.h"
#include "engine/devui/dev_ui.h"
#include "engine/input/event_system.h"
#include "engine/render/display_list.h"
#include "engine/time/clock.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"

namespace engine {
class Button;
}

namespace twofold::app {

class Host {
  public:
    virtual ~Host() = default;

    engine::Scene& scene() { return *scene_; }
    engine::EventSystem& events() { return *events_; }

    virtual bool headless() const = 0;
    // Runs frames for `seconds` of game clock (headless: at once; window: in real time).
    virtual void RunFor(double seconds) = 0;
    // Runs until the application quits (the window is closed, Application::Quit).
    virtual void RunUntilQuit() = 0;
    // RunFor for a run nobody drives (no script, no player): a host may pass over stretches where
    // nothing is due at once. The window sleeps through them anyway.
    virtual void RunUnattendedFor(double seconds) { RunFor(seconds); }
    // Writes what the screen shows now as a PNG.
    virtual bool Screenshot(const std::string& path) = 0;
    // How many frames were actually drawn (frames that changed nothing are not).
    virtual int framesDrawn() const = 0;
    // The developer overlay (--dev); only a window draws it. The panel outlives the host.
    virtual void SetDevPanel(engine::DevPanel* /*panel*/) {}
    // Shows or hides it as its toggle key does.
    virtual void SetDevPanelVisible(bool /*visible*/) {}

    // Plays a recording back frame by frame (headless: as fast as possible; window: at `speed`
    // times the recorded pace), until it ends or the application quits.
    virtual void Play(replay::ReplayPlayer& player, double speed) = 0;
    // What reaches the game outside the event system goes to this recording too (null: none).
    void SetRecorder(replay::ReplayRecorder* recorder) { recorder_ = recorder; }
    replay::ReplayRecorder* recorder() const { return recorder_; }
    // Run after a frame's clock steps, before the frame (a window's recorded run checks the
    // system's local time there).
    void SetAfterClockSteps(std::function<void()> hook) { after_clock_steps_ = std::move(hook); }
    // While held, Step does nothing: a recorded test tool replays its edit, not its frame.
    void HoldSteps(bool held) { steps_held_ = held; }

    // A tap at reference-canvas pixels (origin top left): press and release in the next frame.
    void Tap(engine::Vector2 screen);
    // A drag from `from` to `to` (same pixels): press, `steps` moves one frame apart, release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10);
    void Key(engine::KeyCode key);
    // A game controller, as the platform reports one: plugged in or out, a button pressed and
    // released, the left stick moved (it stays where it was put).
    void PadConnected(int id, bool connected, const std::string& name = "Virtual controller");
    void PadButton(int id, engine::PadButton button);
    void PadStick(int id, float x, float y);
    void Focus(bool hasFocus);
    void Pause(bool paused);
    // Presses a button as scripts do (by its object name, so a recording can find it again).
    void PressButton(engine::Button& button);
    // Sends the quit event to the scene once.
    void Shutdown();
    // One frame of 1/targetFrameRate.
    void Step() {
        if (!steps_held_) StepFrame();
    }
    static double FrameSeconds();
    // Moves a stepped clock on by `steps` frame steps the way every host does before a frame, so
    // workers woken on the way finish what is due at the same clock reading in every run.
    static void AdvanceSteps(engine::VirtualClock& clock, double step, uint32_t steps);

  protected:
    // What Step runs: a frame of 1/targetFrameRate (the window paces it like a played frame).
    virtual void StepFrame() { RunFor(FrameSeconds()); }
    void CreateScene(engine::Clock& clock);
    void AfterClockSteps() {
        if (after_clock_steps_) after_clock_steps_();
    }
    void DestroyScene();

  private:
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::EventSystem> events_;
    bool shut_down_ = false;
    bool steps_held_ = false;
    replay::ReplayRecorder* recorder_ = nullptr;
    std::function<void()> after_clock_steps_;
};

}  // namespace twofold::app
