#include "app/host/window_host.h"

#include <SDL.h>

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/host/window_geometry_file.h"
#include "engine/app/application.h"
#include "engine/core/main_thread_queue.h"
#include "engine/input/gamepad.h"
#include "engine/log/log.h"
#include "engine/sound/audio_backend.h"
#include "platform/sdl/message_window.h"

namespace twofold::app {

namespace {
// A minimised window draws nothing: what still animates in it is looked at this seldom.
constexpr double kHiddenWakeSeconds = 1.0;
// The audio device opens once the first screen rests, or this long after its first picture.
constexpr double kAudioOpenLatestSeconds = 1.0;
// A refusal at start waits this long for the player at most, so an unattended start still ends.
constexpr double kRefusalWindowSeconds = 300.0;

// An event wait of `seconds`: -1 waits for ever, otherwise at least a millisecond.
int WaitMilliseconds(double seconds) {
    if (!(seconds < 1e6)) return -1;
    return std::max(1, static_cast<int>(std::ceil(seconds * 1000)));
}

// Set by SIGUSR1 while frame stats are on: the figures start afresh at the next frame, so a
// measurement can leave start-up out.
volatile sig_atomic_t g_restart_frame_stats = 0;
void RestartFrameStats(int) {
    g_restart_frame_stats = 1;
}

void SleepUntil(const engine::Clock& clock, double when) {
    const double left = when - clock.Now();
    if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
}
}  // namespace

WindowHost::WindowHost(bool steppedClock) : stepped_mode_(steppedClock) {
    if (stepped_mode_)
        CreateScene(stepped_);
    else
        CreateScene(clock_);
    handlers_.focus = [this](bool f) { Focus(f); };
    handlers_.pause = [this](bool p) { Pause(p); };
    handlers_.quit = [] { engine::Application::Quit(); };
}

void WindowHost::EnableFrameStats() {
    frame_stats_on_ = true;
    struct sigaction action {};
    action.sa_handler = RestartFrameStats;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
}

WindowHost::~WindowHost() {
    if (frame_stats_on_) std::fputs(frame_stats_.Report().c_str(), stderr);
    if (!geometry_file_.empty() && window_.geometry().width > 0)
        SaveWindowGeometry(geometry_file_, window_.geometry());
    DestroyScene();
    if (engine::Audio::backend() == &audio_) engine::Audio::SetBackend(nullptr);
}

bool WindowHost::Open(int width, int height) {
    return Open(width, height, true, "");
}

bool WindowHost::Open(int width, int height, bool sizeGiven, const std::string& geometryFile) {
    platform::WindowGeometry geometry;
    geometry.width = width;
    geometry.height = height;
    if (!sizeGiven && !geometryFile.empty())
        if (auto saved = LoadWindowGeometry(geometryFile)) geometry = *saved;
    if (!window_.Open("Twofold", geometry)) return false;
    geometry_file_ = geometryFile;
    // Clips are prepared lazily, so sources may start before the device is open.
    engine::Audio::SetBackend(&audio_);
    return true;
}

double WindowHost::DueIn() {
    const double due = scene().NextDueIn();
    // Minimised or hidden: nothing is drawn, the (paused) game only wakes for events and timers.
    if (window_.hidden()) return std::max(due, kHiddenWakeSeconds);
    // The overlay follows the pointer and the keyboard every frame it is shown.
    if (window_.overlayVisible() || last_frame_changed_ || events().HasQueued() ||
        engine::Gamepad::directionHeld())
        return 0;
    return due;
}

void WindowHost::Loop(double until) {
    const double frame = FrameSeconds();
    while (!engine::Application::isQuitRequested()) {
        double now = clock_.Now();
        if (now >= until) break;
        if (const double due = DueIn(); due > 0) {
            // At rest after the first picture: the audio device opens now, where its stall is not seen.
            if (!audio_started_ && first_frame_at_ >= 0) {
                OpenAudio();
                continue;
            }
            // Nothing moves: sleep until input arrives, something falls due or the run ends.
            const double wake = std::min(now + due, until);
            const bool woken = window_.PumpEvents(WaitMilliseconds(wake - now), &events(), handlers_);
            slept_ = true;
            now = clock_.Now();
            if (!woken && (now >= until || now < wake)) continue;
            next_frame_ = now;
        } else {
            if (next_frame_ < now - frame) next_frame_ = now;  // fell behind or slept: do not race
            if (next_frame_ >= until) {
                SleepUntil(clock_, until);
                break;
            }
            SleepUntil(clock_, next_frame_);
            window_.PumpEvents(0, &events(), handlers_);
        }
        RunOneFrame();
        next_frame_ += frame;
    }
}

void WindowHost::StepFrame() {
    const double frame = FrameSeconds();
    if (next_frame_ < clock_.Now() - frame) next_frame_ = clock_.Now();
    SleepUntil(clock_, next_frame_);
    window_.PumpEvents(0, &events(), handlers_);
    RunOneFrame();
    next_frame_ += frame;
}

void WindowHost::RunOneFrame() {
    // After a sleep with nothing due (not a stall) the game clock takes the whole gap, so timers
    // that fall due during it fire on time. A hidden game keeps the clamp: it may be mid-animation.
    if (slept_ && !window_.hidden()) scene().ResumeAfterIdleSleep();
    const bool afterSleep = slept_;
    slept_ = false;
    const double start = clock_.Now();
    if (g_restart_frame_stats) {
        g_restart_frame_stats = 0;
        frame_stats_ = FrameStats{};
    }
    if (stepped_mode_) StepClock();
    AfterClockSteps();
    scene().RunFrameWithoutSaving();
    const double updated = clock_.Now();
    last_frame_changed_ = window_.Present(engine::BuildDisplayList(scene()));
    const double shown = clock_.Now();
    // The picture is up: a settled shot's save does not hold it back.
    engine::Scene::FlushFrameSaves();
    const double end = clock_.Now();
    if (last_frame_changed_) {
        if (frame_stats_on_) {
            const bool paced = last_drawn_ >= 0 && !afterSleep;
            frame_stats_.Add(
                {scene().time().frameCount, end - start, paced ? shown - last_drawn_ : -1, updated - start});
        }
        last_drawn_ = shown;
    } else {
        last_drawn_ = -1;  // the next drawn frame follows a pause, not a lost frame
    }
    if (first_frame_at_ < 0 && window_.framesDrawn() > 0) {
        first_frame_at_ = end;
        // For scripts/measure-window: when the first frame was presented, on the monotonic clock.
        if (std::getenv("TWOFOLD_REPORT_FIRST_FRAME")) {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::fprintf(stderr, "first-frame %.6f\n",
                         static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9);
        }
    }
    // A screen still opening gets a second to settle before the audio device's opening (100 ms
    // and more where no sound server answers) stalls a frame.
    if (first_frame_at_ >= 0 && end - first_frame_at_ >= kAudioOpenLatestSeconds) OpenAudio();
}

void WindowHost::OpenAudio() {
    if (audio_started_) return;
    audio_started_ = true;
    audio_.Open();
}

void WindowHost::StepClock() {
    const double step = FrameSeconds();
    const double behind = clock_.Now() - stepped_real_;
    // A long minimised spell catches up an hour a frame, as a replay file holds at most that.
    const auto steps = static_cast<uint32_t>(
        std::clamp(std::floor(behind / step), 0.0, static_cast<double>(replay::kMaxStepsPerFrame)));
    stepped_real_ += steps * step;
    AdvanceSteps(stepped_, step, steps);
}

void WindowHost::Play(replay::ReplayPlayer& player, double speed) {
    if (!stepped_mode_) {
        engine::Debug::LogError("A replay needs the window on its stepped clock");
        return;
    }
    // The player's own input does not reach the game; closing the window still ends the run.
    platform::WindowEvents closeOnly;
    closeOnly.quit = [] { engine::Application::Quit(); };
    double due = clock_.Now();
    while (player.HasFrame() && !engine::Application::isQuitRequested()) {
        // The frames before the one to watch from run as fast as they can, unseen (and unheard:
        // the sound opens with the first picture).
        const bool unseen = player.frame() < player.watchFrom();
        const double pace = player.NextSteps() * player.frameSeconds() / speed;
        due += pace;
        const double now = clock_.Now();
        if (unseen) due = now;
        if (due > now) SDL_Delay(static_cast<Uint32>(std::min(1.0, due - now) * 1000));
        if (due < now - 1) due = now;  // too slow for this speed: play on without racing
        window_.PumpEvents(0, nullptr, closeOnly);
        player.BeforeFrame();
        AdvanceSteps(stepped_, player.frameSeconds(), player.NextSteps());
        scene().RunFrameWithoutSaving();
        if (!unseen) window_.Present(engine::BuildDisplayList(scene()));
        engine::Scene::FlushFrameSaves();
        player.AfterFrame();
        if (window_.framesDrawn() > 0) OpenAudio();
    }
}

void WindowHost::RunFor(double seconds) {
    Loop(clock_.Now() + seconds);
}
void WindowHost::RunUntilQuit() {
    Loop(1e300);
}

bool WindowHost::Screenshot(const std::string& path) {
    window_.Present(engine::BuildDisplayList(scene()));
    return window_.SaveScreenshot(path);
}

bool ShowStartupError(const std::string& message) {
    // The game's own window first: SDL's box may need an outside helper the desktop lacks. A driver
    // that draws nowhere would wait for a close that never comes.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* driver = video ? SDL_GetCurrentVideoDriver() : nullptr;
    std::string sentence = message;  // the log's wording starts in lower case
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 32);
    bool shown = driver && platform::SdlWindow::ShowsAWindow(driver, nullptr) &&
                 platform::ShowMessageWindow("Twofold cannot start", sentence + ".", kRefusalWindowSeconds);
    if (!shown)
        shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Twofold", message.c_str(), nullptr) == 0;
    if (!shown) std::fprintf(stderr, "twofold: no message box (%s)\n", SDL_GetError());
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

}  // namespace twofold::app
