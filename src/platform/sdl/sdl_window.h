#pragma once
// The game's window: a portrait window (540 x 960 by default, resizable, HiDPI-aware) drawn with
// SDL's software renderer, which presents through X11 shared memory when framebuffer acceleration
// is off (far lighter than the OpenGL path on a machine without a GPU).
//
// What this file turns SDL events into:
//   mouse buttons and motion, touch fingers -> engine InputEvents (pointer ids -1 / finger index),
//     positions mapped onto the letterboxed reference canvas (canvas pixels, y down)
//   key presses -> engine InputEvents (KeyDown/KeyUp with engine key codes)
//   focus gained/lost, minimised/restored, close -> WindowEvents callbacks
//   F11 -> full screen on/off (the key still reaches the game)
//   game controllers (plugged in or out, buttons, the left stick) -> engine pad events (SdlControllers)
// With a developer panel set (--dev), F1 shows the ImGui overlay; pointer and key events the
// overlay is using do not reach the game.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/devui/dev_ui.h"
#include "engine/input/event_system.h"
#include "engine/render/display_list.h"
#include "platform/sdl/display_list_renderer.h"
#include "platform/sdl/imgui_overlay.h"
#include "platform/sdl/sdl_controllers.h"

namespace platform {

// Where the window was: size in window units, position on the desktop (kept between starts).
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool positioned = false;  // false: centred
    bool fullscreen = false;
};

struct WindowEvents {
    std::function<void(bool)> focus;  // gained (true) / lost (false)
    std::function<void(bool)> pause;  // minimised (true) / restored (false)
    std::function<void()> quit;       // the window was closed
};

class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Open(const std::string& title, int width, int height);
    // Opens at a remembered place; a position no display shows any more falls back to centred.
    bool Open(const std::string& title, const WindowGeometry& geometry);
    WindowGeometry geometry() const;
    void ToggleFullscreen();
    // Minimised or hidden: nothing is drawn.
    bool hidden() const { return hidden_; }

    // Whether SDL's video driver puts a window on a screen: its fallbacks without a display
    // (offscreen, dummy) do not, unless the user chose them with SDL_VIDEODRIVER.
    static bool ShowsAWindow(const char* driver, const char* requested);
    static constexpr int kMinimumWidth = 360, kMinimumHeight = 640;

    // Handles every pending event; waits up to timeoutMs for the first one (0: no wait, < 0: for
    // ever).
    // Returns whether any event arrived.
    bool PumpEvents(int timeoutMs, engine::EventSystem* events, const WindowEvents& handlers);

    // Draws the list and presents it. A list equal to the last one is skipped unless the window
    // needs repainting (resized, exposed). Returns whether a frame was drawn.
    bool Present(const engine::DisplayList& list);
    bool SaveScreenshot(const std::string& path);

    // Puts the developer overlay over the game (after Open); the panel outlives the window.
    void SetDevPanel(engine::DevPanel* panel);
    bool overlayVisible() const { return overlay_ && overlay_->visible(); }
    void SetOverlayVisible(bool visible);
    int framesDrawn() const { return frames_drawn_; }
    SDL_Window* handle() const { return window_; }

    // A point in window coordinates as reference-canvas pixels (y down) of the letterboxed
    // picture; points on the bars fall outside 0..1080 x 0..1920.
    engine::Vector2 ToCanvasPixels(float windowX, float windowY) const;
    // One event, as PumpEvents hands it over (see the list at the top).
    void HandleEvent(const SDL_Event& e, engine::EventSystem* events, const WindowEvents& handlers);

  private:
    // What the first picture does not need waits until it is on screen: the window icon and the
    // game controllers (the udev scan behind them).
    void AfterFirstPresent();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DisplayListRenderer> drawer_;
    std::unique_ptr<ImGuiOverlay> overlay_;
    SdlControllers controllers_;
    engine::DisplayList last_;
    bool has_last_ = false;
    bool needs_repaint_ = true;
    int frames_drawn_ = 0;
    bool mouse_down_ = false;
    bool hidden_ = false;
    WindowGeometry windowed_;  // the size and place to remember while full screen
};

}  // namespace platform
