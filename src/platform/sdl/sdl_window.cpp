#include "platform/sdl/sdl_window.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/main_thread_queue.h"
#include "engine/log/log.h"
#include "platform/sdl/clipboard_writer.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/video_startup_environment.h"
#include "platform/sdl/window_icon.h"

namespace platform {
namespace {

// The window's top-left corner lies on one of the displays (a monitor may be gone since).
bool OnSomeDisplay(const WindowGeometry& g) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0 && g.x >= r.x && g.y >= r.y && g.x < r.x + r.w &&
            g.y < r.y + r.h)
            return true;
    }
    return false;
}

engine::KeyCode MapKey(SDL_Keycode k) {
    using engine::KeyCode;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

}  // namespace

bool SdlWindow::ShowsAWindow(const char* driver, const char* requested) {
    if (requested && *requested) return true;
    if (!driver) return false;
    const std::string d = driver;
    return d != "offscreen" && d != "dummy";
}

SdlWindow::~SdlWindow() {
    overlay_.reset();
    engine::MainThreadQueue::SetWakeHook({});
    engine::Application::SetUrlOpener({});
    engine::Application::SetClipboardWriter({});
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const std::string& title, int width, int height) {
    WindowGeometry centred;
    centred.width = width;
    centred.height = height;
    return Open(title, centred);
}

bool SdlWindow::Open(const std::string& title, const WindowGeometry& geometry) {
    // Web addresses open in the desktop's browser (SDL starts the opener without a shell).
    engine::Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    engine::Application::SetClipboardWriter(WindowClipboardWriter());
    // Work handed to the main thread by another thread (an ad service's events) wakes an idle
    // window at once; SDL_PushEvent may be called from any thread.
    engine::MainThreadQueue::SetWakeHook([] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    });
    // Environment settings win over these (SDL reads the variables first).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const VideoStartupEnvironment startupEnvironment;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Debug::LogError(std::string("No display: ") + SDL_GetError());
        return false;
    }
    if (!ShowsAWindow(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"))) {
        // Without a display SDL falls back to a driver that draws nowhere: the game would run
        // unseen for ever. A driver the user asked for by name is theirs to choose.
        engine::Debug::LogError(std::string("No display: SDL found only its \"") +
                                SDL_GetCurrentVideoDriver() + "\" driver");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (geometry.positioned && OnSomeDisplay(geometry)) x = geometry.x, y = geometry.y;
    const int width = geometry.width, height = geometry.height;
#ifdef __EMSCRIPTEN__
    // In a page the page sizes the canvas and the host sizes the window to it in device pixels:
    // SDL's software picture there fills a canvas only at a pixel ratio of 1.
    Uint32 flags = 0;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (geometry.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    windowed_ = geometry;
    windowed_.fullscreen = false;
    if (!window_) {
        engine::Debug::LogError(std::string("The window could not be opened: ") + SDL_GetError());
        return false;
    }
    // Smaller than this the board's numbers cannot be read or tapped.
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        engine::Debug::LogError(std::string("No renderer: ") + SDL_GetError());
        return false;
    }
    drawer_ = std::make_unique<DisplayListRenderer>(renderer_);
    return true;
}

void SdlWindow::AfterFirstPresent() {
    if (SDL_Surface* icon = MakeWindowIcon()) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    // SDL reports the controllers already plugged in as added once the subsystem starts, so one
    // present from the beginning is not missed.
    controllers_.Open();
}

void SdlWindow::SetDevPanel(engine::DevPanel* panel) {
    overlay_.reset();
    if (panel && window_ && renderer_) overlay_ = std::make_unique<ImGuiOverlay>(window_, renderer_, panel);
}

void SdlWindow::SetOverlayVisible(bool visible) {
    if (!overlay_ || overlay_->visible() == visible) return;
    overlay_->SetVisible(visible);
    needs_repaint_ = true;
}

engine::Vector2 SdlWindow::ToCanvasPixels(float windowX, float windowY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const float px = windowX * static_cast<float>(ow) / static_cast<float>(std::max(1, ww));
    const float py = windowY * static_cast<float>(oh) / static_cast<float>(std::max(1, wh));
    const float s = std::min(static_cast<float>(ow) / engine::kReferenceCanvasSize.x,
                             static_cast<float>(oh) / engine::kReferenceCanvasSize.y);
    const float ox = (static_cast<float>(ow) - engine::kReferenceCanvasSize.x * s) / 2;
    const float oy = (static_cast<float>(oh) - engine::kReferenceCanvasSize.y * s) / 2;
    return {(px - ox) / s, (py - oy) / s};
}

bool SdlWindow::PumpEvents(int timeoutMs, engine::EventSystem* events, const WindowEvents& handlers) {
    SDL_Event e;
    bool any = false;
    if (timeoutMs != 0) {
        if (!(timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs))) return false;
        HandleEvent(e, events, handlers);
        any = true;
    }
    while (SDL_PollEvent(&e)) {
        HandleEvent(e, events, handlers);
        any = true;
    }
    return any;
}

void SdlWindow::HandleEvent(const SDL_Event& e, engine::EventSystem* events, const WindowEvents& handlers) {
    using K = engine::InputEvent::Kind;
    if (overlay_) {
        const bool wasVisible = overlay_->visible();
        const bool taken = overlay_->HandleEvent(e);
        if (overlay_->visible() != wasVisible) needs_repaint_ = true;  // draw it, or wipe it off
        // A press the game took ends in the game even when released over the overlay.
        const bool gamesRelease = e.type == SDL_MOUSEBUTTONUP && mouse_down_;
        if (taken && !gamesRelease) return;
    }
    if (controllers_.HandleEvent(e, events)) return;
    auto pointer = [&](K kind, int id, engine::Vector2 pos) {
        if (events) events->Enqueue({kind, id, pos, engine::KeyCode::None});
    };
    switch (e.type) {
        case SDL_QUIT:
            if (handlers.quit) handlers.quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (handlers.focus) handlers.focus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (handlers.focus) handlers.focus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    hidden_ = true;
                    if (handlers.pause) handlers.pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (hidden_ && handlers.pause) handlers.pause(false);
                    hidden_ = false;
                    needs_repaint_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    if (hidden_ && handlers.pause) handlers.pause(false);
                    hidden_ = false;
                    needs_repaint_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    needs_repaint_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_down_ = true;
            pointer(K::PointerDown, -1,
                    ToCanvasPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_down_ = false;
            pointer(K::PointerUp, -1,
                    ToCanvasPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(K::PointerMove, -1,
                    ToCanvasPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            const engine::Vector2 pos =
                ToCanvasPixels(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
            pointer(e.type == SDL_FINGERDOWN ? K::PointerDown
                    : e.type == SDL_FINGERUP ? K::PointerUp
                                             : K::PointerMove,
                    id, pos);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            if (events)
                events->Enqueue(
                    {e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, -1, {}, MapKey(e.key.keysym.sym)});
            break;
        default:
            break;
    }
}

WindowGeometry SdlWindow::geometry() const {
    WindowGeometry g;
    if (!window_) return g;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        g = windowed_;
        g.fullscreen = true;
        return g;
    }
    SDL_GetWindowPosition(window_, &g.x, &g.y);
    SDL_GetWindowSize(window_, &g.width, &g.height);
    // The position is the picture's, but a window manager places a window by its frame: kept
    // as it is, the window would creep down by its title bar at every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        g.x -= left;
        g.y -= top;
    }
    g.positioned = true;
    return g;
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) windowed_ = geometry();
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full && windowed_.width > 0) {
        // Back to the window as it was; some window managers leave it at the screen's size.
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        if (windowed_.positioned) SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    needs_repaint_ = true;
}

bool SdlWindow::Present(const engine::DisplayList& list) {
    if (!renderer_ || hidden_) return false;
    const bool overlay = overlayVisible();
    // The overlay redraws every frame it is shown (ImGui has no notion of "unchanged").
    if (!overlay && has_last_ && !needs_repaint_ && list == last_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A repaint may follow a new window surface or pixels another program drew over.
    if (needs_repaint_) drawer_->Invalidate();
    drawer_->Draw(list, w, h);
    if (overlay) {
        overlay_->Frame();
        drawer_->Invalidate();  // the panel's pixels are in the output now
    }
    SDL_RenderPresent(renderer_);
    last_ = list;
    has_last_ = true;
    needs_repaint_ = false;
    if (++frames_drawn_ == 1) AfterFirstPresent();
    return true;
}

bool SdlWindow::SaveScreenshot(const std::string& path) {
    if (!renderer_ || !has_last_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Draw again, whole, so the read-back does not depend on what presenting left in the buffer.
    drawer_->Invalidate();
    drawer_->Draw(last_, w, h);
    if (overlay_) {
        overlay_->Redraw();
        drawer_->Invalidate();
    }
    const auto px = ReadRendererPixels(renderer_, w, h);
    return !px.empty() && WritePng(path, w, h, px);
}

}  // namespace platform
