/*
 * The constructor builds a chain in which each link needs the one before: surface, software
 * renderer, drawer. Draw paints into the surface, and Pixels and SavePng read it back through
 * ReadRendererPixels. If the chain breaks, Draw does nothing, Pixels returns an empty vector and
 * SavePng returns false.
 */
#include "platform/sdl/offscreen_renderer.h"

#include "engine/log/log.h"
#include "platform/sdl/png_file.h"

namespace platform {

std::vector<uint8_t> ReadRendererPixels(SDL_Renderer* renderer, int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    // The format names a packed 32-bit value, so on a little-endian machine the bytes lie in
    // memory as R, G, B, A.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), width * 4) != 0) {
        engine::Debug::LogWarning(std::string("Reading the frame back failed: ") + SDL_GetError());
        px.clear();
    }
    return px;
}

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        engine::Debug::LogError(std::string("Offscreen renderer could not start: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<DisplayListRenderer>(renderer_, surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The drawer goes first because it was built on the renderer and surface freed below.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Draw(const engine::DisplayList& list) {
    if (drawer_) drawer_->Draw(list, width_, height_);
}

std::vector<uint8_t> OffscreenRenderer::Pixels() const {
    return renderer_ ? ReadRendererPixels(renderer_, width_, height_) : std::vector<uint8_t>{};
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    const auto px = Pixels();
    return !px.empty() && WritePng(path, width_, height_, px);
}

}  // namespace platform
