#include "app/host/headless_host.h"

#include <cmath>

#include "engine/app/application.h"
#include "engine/sound/audio_backend.h"
#include "platform/sdl/offscreen_renderer.h"

namespace twofold::app {

HeadlessHost::HeadlessHost(int width, int height) : width_(width), height_(height) {
    engine::Audio::SetBackend(&backend_.audio);
    CreateScene(backend_.clock);
}

HeadlessHost::~HeadlessHost() {
    DestroyScene();
    if (engine::Audio::backend() == &backend_.audio) engine::Audio::SetBackend(nullptr);
}

void HeadlessHost::RunFor(double seconds) {
    const double dt = FrameSeconds();
    const long frames = std::max(1L, std::lround(seconds / dt));
    for (long i = 0; i < frames && !engine::Application::isQuitRequested(); ++i) {
        backend_.clock.Advance(dt);
        // Workers woken by this step (service events, fake progress) finish what is due before the
        // frame runs, so what they hand to the main thread lands in the same frame every run.
        backend_.clock.Advance(0);
        scene().RunFrame();
        if (record_frames_) backend_.RecordFrame(engine::BuildDisplayList(scene()));
    }
}

void HeadlessHost::RunUnattendedFor(double seconds) {
    if (recorder()) {
        RunFor(seconds);
        return;
    }
    const double dt = FrameSeconds();
    const long frames = std::max(1L, std::lround(seconds / dt));
    bool still = false;  // the last frame's picture was the one before it
    for (long i = 0; i < frames && !engine::Application::isQuitRequested();) {
        long steps = 1;
        if (still) {
            const double due = std::min(scene().NextDueIn(), backend_.clock.NextWakeIn());
            // Whole frames up to the one the due time falls in, as a frame-by-frame run reaches it.
            if (due > 2 * dt) steps = std::min(frames - i, static_cast<long>(std::min(due, 1e9) / dt));
        }
        if (steps > 1) {
            backend_.clock.Advance(static_cast<double>(steps - 1) * dt);
            backend_.clock.Advance(0);
            scene().ResumeAfterIdleSleep();
        }
        backend_.clock.Advance(dt);
        backend_.clock.Advance(0);
        scene().RunFrame();
        still = !backend_.RecordFrame(engine::BuildDisplayList(scene()));
        i += steps;
    }
}

void HeadlessHost::RunUntilQuit() {
    // Without a player nothing ends a headless run but the game itself; cap it at an hour of game time.
    for (int i = 0; i < 3600 && !engine::Application::isQuitRequested(); ++i) RunFor(1);
}

void HeadlessHost::Play(replay::ReplayPlayer& player, double /*speed*/) {
    while (player.HasFrame() && !engine::Application::isQuitRequested()) {
        player.BeforeFrame();
        AdvanceSteps(backend_.clock, player.frameSeconds(), player.NextSteps());
        scene().RunFrame();
        backend_.RecordFrame(engine::BuildDisplayList(scene()));
        player.AfterFrame();
    }
}

bool HeadlessHost::Screenshot(const std::string& path) {
    platform::OffscreenRenderer offscreen(width_, height_);
    if (!offscreen.ok()) return false;
    offscreen.Draw(engine::BuildDisplayList(scene()));
    return offscreen.SavePng(path);
}

}  // namespace twofold::app
