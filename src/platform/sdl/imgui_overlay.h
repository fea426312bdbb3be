#pragma once
// The developer overlay in the window: Dear ImGui (Debian's libimgui, its SDL2 platform backend
// and the SDL_Renderer backend built from the sources Debian ships) drawing one DevPanel over
// the game. F1 shows and hides it. While it is shown and ImGui wants the pointer or the keyboard,
// those events are the overlay's: HandleEvent says so and the game does not get them.
#include <SDL.h>

#include <vector>

#include "engine/devui/dev_ui.h"

namespace platform {

class ImGuiOverlay {
  public:
    ImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer, engine::DevPanel* panel);
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    bool visible() const { return visible_; }
    void SetVisible(bool visible);

    // True when the event belongs to the overlay (the toggle key, or input it is using).
    bool HandleEvent(const SDL_Event& e);
    // Builds this frame's panel and draws it on the renderer (after the game, before presenting).
    void Frame();
    // Draws the last frame's panel again (for a screenshot of what is on screen).
    void Redraw();

  private:
    void TrackPointer(const SDL_Event& e);

    engine::DevPanel* panel_;
    // ImGui 1.86 reads keys as held-down states once a frame, so a key pressed and released
    // between two frames (scripted input, a fast tap) would be lost: such a release waits for the
    // frame after the one that saw the press.
    std::vector<SDL_Keycode> down_since_frame_;
    std::vector<SDL_Event> releases_this_frame_;
    std::vector<SDL_Event> releases_next_frame_;
    // The pointer as the window's own events place it. ImGui 1.86 polls SDL's mouse state only
    // while the window has the keyboard focus, which synthetic input and some drivers never give.
    bool has_pointer_ = false;
    float pointer_x_ = 0, pointer_y_ = 0;
    bool visible_ = false;
    bool has_frame_ = false;
};

}  // namespace platform
