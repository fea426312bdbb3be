#pragma once
// What runs the game: a window on the real clock, or headless on the virtual clock. Both own the
// scene and its event system and run the same frame; scripts drive either through this interface.
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/devui/dev_ui.h"
#include "engine/input/event_system.h"
#include "engine/render/display_list.h"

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
    // Writes what the screen shows now as a PNG.
    virtual bool Screenshot(const std::string& path) = 0;
    // How many frames were actually drawn (frames that changed nothing are not).
    virtual int framesDrawn() const = 0;
    // The developer overlay (--dev); only a window draws it. The panel outlives the host.
    virtual void SetDevPanel(engine::DevPanel* /*panel*/) {}
    // Shows or hides it as its toggle key does.
    virtual void SetDevPanelVisible(bool /*visible*/) {}

    // A tap at reference-canvas pixels (origin top left): press and release in the next frame.
    void Tap(engine::Vector2 screen);
    void Key(engine::KeyCode key);
    void Focus(bool hasFocus);
    void Pause(bool paused);
    // Sends the quit event to the scene once.
    void Shutdown();
    // One frame of 1/targetFrameRate.
    virtual void Step() { RunFor(FrameSeconds()); }
    static double FrameSeconds();

  protected:
    void CreateScene(engine::Clock& clock);
    void DestroyScene();

  private:
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::EventSystem> events_;
    bool shut_down_ = false;
};

}  // namespace twofold::app
