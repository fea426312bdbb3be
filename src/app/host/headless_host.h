#pragma once
// The game without a window: virtual clock, recorded sound, frames recorded and, on request,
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
    void Play(replay::ReplayPlayer& player, double speed) override;
    bool Screenshot(const std::string& path) override;
    int framesDrawn() const override { return backend_.framesDrawn(); }

    platform::HeadlessBackend& backend() { return backend_; }

  private:
    platform::HeadlessBackend backend_;
    int width_, height_;
};

}  // namespace twofold::app
