#pragma once
// The game without a window: virtual clock, recorded sound, and, on request, frames recorded or
// rendered offscreen with the window's drawing code.
#include "app/host/host.h"
#include "platform/headless/headless_backend.h"

namespace twofold::app {

class HeadlessHost final : public Host {
  public:
    // Screenshots are rendered at width x height (the window's default size).
    explicit HeadlessHost(int width = 540, int height = 960);
    ~HeadlessHost() override;

    bool headless() const override { return true; }
    void RunFor(double seconds) override;
    void RunUntilQuit() override;
    // Jumps the clock over whole frames in which nothing is due (no routine, tween, worker or
    // retry, the picture still), to the frame of the next due time; a run being recorded does not.
    void RunUnattendedFor(double seconds) override;
    void Play(replay::ReplayPlayer& player, double speed) override;
    bool Screenshot(const std::string& path) override;
    // Counted only while frames are recorded.
    int framesDrawn() const override { return backend_.framesDrawn(); }
    // Builds and compares every frame's display list as the window does. Off by default: nothing
    // looks at a headless frame but a screenshot, which builds its own.
    void RecordFrames(bool on) { record_frames_ = on; }

    platform::HeadlessBackend& backend() { return backend_; }

  private:
    platform::HeadlessBackend backend_;
    int width_, height_;
    bool record_frames_ = false;
};

}  // namespace twofold::app
