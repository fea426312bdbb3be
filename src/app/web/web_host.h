#pragma once
// The game in a browser tab. The page owns the loop: the browser calls Tick once per animation
// frame (requestAnimationFrame through emscripten_set_main_loop), nothing blocks and no thread is
// started. The window's idle rule holds: a frame that would change nothing is not run, and a
// hidden tab gets no animation frames at all.
#include <string>

#include "app/host/host.h"
#include "engine/time/clock.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_window.h"

namespace twofold::app {

class WebHost final : public Host {
  public:
    WebHost();
    ~WebHost() override;
    // The canvas at the page's size in device pixels; the game letterboxes itself into it.
    bool Open();
    // Hands the loop to the browser; does not return.
    [[noreturn]] void Start();

    bool headless() const override { return false; }
    // The browser runs the frames; a scripted run of seconds is a desktop and headless feature.
    // A page script that asks for one is refused (TakeRefusedWait says why, once).
    void RunFor(double seconds) override;
    std::string TakeRefusedWait();
    void RunUntilQuit() override { Start(); }
    void Play(replay::ReplayPlayer& player, double speed) override;
    bool Screenshot(const std::string& path) override;
    int framesDrawn() const override { return window_.framesDrawn(); }

  protected:
    // A script line's frame is the page's next animation frame.
    void StepFrame() override {}

  private:
    static void TickThunk(void* host);
    void Tick();
    bool HasWork();
    void FollowCanvasSize();

    engine::RealClock clock_;
    platform::SdlWindow window_;
    platform::SdlAudioBackend audio_;
    platform::WindowEvents handlers_;
    bool last_frame_changed_ = true;
    bool idle_ = false;      // the last animation frames ran nothing
    double wake_at_ = 0;     // while idle: when the scene has something due
    int rested_frames_ = 0;  // animation frames with nothing to draw since the last drawn one
    bool audio_started_ = false;
    double first_frame_at_ = -1;
    std::string refused_wait_;
};

}  // namespace twofold::app
