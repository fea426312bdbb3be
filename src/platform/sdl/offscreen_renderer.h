#pragma once
// Renders display lists into memory with SDL's software renderer on a surface: no window and no
// video driver needed, and the same drawing code as the window, so screenshots taken headless and
// in a window show the same picture.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/display_list.h"
#include "platform/sdl/display_list_renderer.h"

namespace platform {

class OffscreenRenderer {
  public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    void Draw(const engine::DisplayList& list);
    // RGBA bytes of the last drawing, rows top first.
    std::vector<uint8_t> Pixels() const;
    bool SavePng(const std::string& path) const;
    // As DisplayListRenderer::TextBox (layout checks).
    std::optional<engine::Rect> TextBox(const engine::DrawItem& item) {
        return drawer_ ? drawer_->TextBox(item) : std::nullopt;
    }

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DisplayListRenderer> drawer_;
};

// Reads what `renderer` drew (width x height) as RGBA rows, top first.
std::vector<uint8_t> ReadRendererPixels(SDL_Renderer* renderer, int width, int height);

}  // namespace platform
