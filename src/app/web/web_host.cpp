#include "app/web/web_host.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/main_thread_queue.h"
#include "engine/input/gamepad.h"
#include "engine/log/log.h"
#include "engine/render/display_list.h"
#include "engine/sound/audio_backend.h"

namespace twofold::app {

namespace {
// As in the window: the audio device opens once the first screen rests, or this long after the
// first picture. The browser keeps it silent until the player's first tap or key.
constexpr double kAudioOpenLatestSeconds = 1.0;

// The canvas's size on the page in device pixels: the window's size, so the picture is sharp.
EM_JS(int, CanvasPixelWidth, (), { return Math.round(Module.canvas.clientWidth * devicePixelRatio); });
EM_JS(int, CanvasPixelHeight, (), { return Math.round(Module.canvas.clientHeight * devicePixelRatio); });

// For the benchmark (scripts/bench-web): when the page keeps a frame log, each drawn frame's
// start and end on the page's clock, when its picture was put on the canvas, and how many
// animation frames before it the game let pass with nothing to draw.
EM_JS(void, LogDrawnFrame, (double start, double shown, double end, int restedFrames), {
    if (Module.frameLog) Module.frameLog.push([ start, shown, end, restedFrames ]);
});
EM_JS(double, PageNow, (), { return performance.now(); });

// The page shows its loading screen until the first picture is up.
EM_JS(void, TellPageFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
}  // namespace

WebHost::WebHost() {
    CreateScene(clock_);
    handlers_.focus = [this](bool f) { Focus(f); };
    handlers_.pause = [this](bool p) { Pause(p); };
    handlers_.quit = [] { engine::Application::Quit(); };
}

WebHost::~WebHost() {
    DestroyScene();
    if (engine::Audio::backend() == &audio_) engine::Audio::SetBackend(nullptr);
}

bool WebHost::Open() {
    platform::WindowGeometry geometry;
    geometry.width = std::max(CanvasPixelWidth(), platform::SdlWindow::kMinimumWidth);
    geometry.height = std::max(CanvasPixelHeight(), platform::SdlWindow::kMinimumHeight);
    if (!window_.Open("Twofold", geometry)) return false;
    engine::Audio::SetBackend(&audio_);
    return true;
}

void WebHost::Start() {
    // 0: at the browser's own frame rate (requestAnimationFrame), paced by the display.
    emscripten_set_main_loop_arg(&WebHost::TickThunk, this, 0, 1);
    __builtin_unreachable();
}

void WebHost::TickThunk(void* host) {
    static_cast<WebHost*>(host)->Tick();
}

bool WebHost::HasWork() {
    if (last_frame_changed_ || events().HasQueued() || engine::Gamepad::directionHeld() ||
        engine::MainThreadQueue::PendingCount() > 0)
        return true;
    // What the scene has due is measured from its last frame: the time to wake is fixed when
    // the rest begins, as the window fixes the length of its sleep.
    if (!idle_) wake_at_ = clock_.Now() + scene().NextDueIn();
    return clock_.Now() >= wake_at_;
}

void WebHost::FollowCanvasSize() {
    const int width = CanvasPixelWidth(), height = CanvasPixelHeight();
    if (width <= 0 || height <= 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.handle(), &w, &h);
    if (w != width || h != height) SDL_SetWindowSize(window_.handle(), width, height);
}

void WebHost::Tick() {
    // A turned phone or a resized browser: the window follows before the events are read.
    FollowCanvasSize();
    window_.PumpEvents(0, &events(), handlers_);
    if (engine::Application::isQuitRequested()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (window_.hidden()) return;
    if (!HasWork()) {
        // At rest after the first picture: the audio device opens now, where its stall is not seen.
        if (!audio_started_ && first_frame_at_ >= 0) {
            audio_started_ = true;
            audio_.Open();
        }
        idle_ = true;
        ++rested_frames_;
        return;
    }
    // After frames with nothing due the game clock takes the whole gap, so timers that fell due
    // meanwhile fire on time (as after the window's idle sleep).
    if (idle_) scene().ResumeAfterIdleSleep();
    idle_ = false;
    const double start = PageNow();
    scene().RunFrameWithoutSaving();
    last_frame_changed_ = window_.Present(engine::BuildDisplayList(scene()));
    const double shown = PageNow();
    // The picture is up: a settled shot's save does not hold it back.
    engine::Scene::FlushFrameSaves();
    if (last_frame_changed_) {
        LogDrawnFrame(start, shown, PageNow(), rested_frames_);
        rested_frames_ = 0;
    }
    const double end = clock_.Now();
    if (first_frame_at_ < 0 && window_.framesDrawn() > 0) {
        first_frame_at_ = end;
        TellPageFirstFrame();
    }
    if (!audio_started_ && first_frame_at_ >= 0 && end - first_frame_at_ >= kAudioOpenLatestSeconds) {
        audio_started_ = true;
        audio_.Open();
    }
}

void WebHost::RunFor(double) {
    refused_wait_ = "in a browser the page runs the frames: a script cannot wait or run them";
    engine::Debug::LogError(refused_wait_);
}

std::string WebHost::TakeRefusedWait() {
    return std::exchange(refused_wait_, {});
}

void WebHost::Play(replay::ReplayPlayer&, double) {
    engine::Debug::LogError("Replays are played on the desktop or headless, not in a browser");
}

bool WebHost::Screenshot(const std::string& path) {
    engine::Debug::LogError("No screenshot file in a browser: " + path);
    return false;
}

}  // namespace twofold::app
