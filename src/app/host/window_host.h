#pragma once
// The game in a window on the real clock. Frames are paced at the target frame rate; a frame that
// changes nothing visible is not drawn, and while nothing moves (the last frame changed nothing
// and the scene has nothing due) the loop sleeps until the next event or the next timer.
#include <memory>
#include <string>

#include "app/host/frame_stats.h"
#include "app/host/host.h"
#include "engine/time/clock.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_window.h"

namespace twofold::app {

class WindowHost final : public Host {
  public:
    // A stepped clock runs the game on whole frame steps of the real time that passed, with
    // workers kept in step as headless, so the run can be recorded and replayed exactly.
    explicit WindowHost(bool steppedClock = false);
    ~WindowHost() override;
    bool Open(int width, int height);
    // Opens where the window was last closed (remembered in `geometryFile`) unless `size` is forced.
    bool Open(int width, int height, bool sizeGiven, const std::string& geometryFile);

    bool headless() const override { return false; }
    void RunFor(double seconds) override;
    void RunUntilQuit() override;
    void Play(replay::ReplayPlayer& player, double speed) override;
    bool Screenshot(const std::string& path) override;
    int framesDrawn() const override { return window_.framesDrawn(); }
    void SetDevPanel(engine::DevPanel* panel) override { window_.SetDevPanel(panel); }
    void SetDevPanelVisible(bool visible) override { window_.SetOverlayVisible(visible); }
    // Keeps frame times and prints them (stderr) when the host ends.
    // Also lets SIGUSR1 start the figures afresh.
    void EnableFrameStats();

  private:
    // One frame at the next frame time, drawn once (a script's step draws like a played frame).
    void StepFrame() override;
    void Loop(double until);
    void StepClock();
    // Seconds until a frame has work; 0: now.
    double DueIn();
    void RunOneFrame();
    void OpenAudio();

    engine::RealClock clock_;
    engine::VirtualClock stepped_;
    bool stepped_mode_ = false;
    double stepped_real_ = 0;  // real time the stepped clock has caught up with
    platform::SdlWindow window_;
    platform::SdlAudioBackend audio_;
    platform::WindowEvents handlers_;
    bool last_frame_changed_ = true;
    double next_frame_ = -1;  // clock reading the next paced frame is due at
    double last_drawn_ = -1;  // when the last frame reached the screen; < 0: none in a row
    bool slept_ = false;      // the loop slept with nothing due since the last frame
    bool frame_stats_on_ = false;
    FrameStats frame_stats_;
    bool audio_started_ = false;
    double first_frame_at_ = -1;  // clock time the first frame was shown
    std::string geometry_file_;   // where the window's place is kept; empty: not kept
};

// A message box for a failure before the game can start (the player may have no terminal); false
// when no display can show one.
bool ShowStartupError(const std::string& message);

}  // namespace twofold::app
