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
