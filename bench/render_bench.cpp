// Drawing a frame over a theme picture in software, as the window does: a whole redraw (a screen
// sliding in) and the partial redraw of a tile moving over the picture, at window sizes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/display_list.h"
#include "engine/render/sprite_library.h"
#include "gameplay/playfield/ppm_picture.h"
#include "platform/sdl/display_list_renderer.h"

namespace {

const std::string kPicture = std::string(TWOFOLD_BINARY_DIR) + "/assets/backgrounds/bg_default.ppm";

// A software renderer drawing into a surface of its own, as the window's does.
struct SoftwareOutput {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SoftwareOutput(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SoftwareOutput() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareOutput(const SoftwareOutput&) = delete;
    SoftwareOutput& operator=(const SoftwareOutput&) = delete;
};

engine::DisplayList Frame(float tileX) {
    engine::DisplayList list;
    engine::DrawItem back;
    back.rect = {0, 0, 1080, 1920};
    back.shape = engine::ImageShape::Sprite;
    back.sprite = "bench:background";
    list.items.push_back(back);
    engine::DrawItem tile;
    tile.rect = {tileX, 800, 180, 180};
    tile.color = engine::Color(1, 0.5f, 0.2f);
    tile.shape = engine::ImageShape::RoundedRectangle;
    tile.cornerRadius = 30;
    list.items.push_back(tile);
    return list;
}

// range(0): output width (540: the default window), the height follows 9:16; range(1): 1 to
// redraw everything each frame, 0 to redraw only where the tile moved.
void BM_DrawOverThemePicture(benchmark::State& state) {
    const auto picture = twofold::ReadPpm(kPicture);
    if (!picture) {
        state.SkipWithError("the built assets are missing");
        return;
    }
    engine::SpriteLibrary::Register(
        "bench:background", [&](int w, int h, uint32_t* px) { twofold::PaintScaled(*picture, w, h, px); },
        true, picture->width, picture->height);
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    SoftwareOutput out(w, h);
    if (!out.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    platform::DisplayListRenderer drawer(out.renderer, out.surface);
    int frame = 0;
    for (auto _ : state) {
        if (state.range(1) == 1) drawer.Invalidate();
        drawer.Draw(Frame(100.0f + static_cast<float>(frame++ % 2) * 400), w, h);
    }
}
BENCHMARK(BM_DrawOverThemePicture)
    ->ArgsProduct({{540, 1080}, {1, 0}})
    ->ArgNames({"width", "whole"})
    ->Unit(benchmark::kMicrosecond);

// range(0): 0 for a board of translucent slots and opaque tiles, as the game's board; 1 for
// the same tiles all translucent. Every frame redrawn whole at the default window size.
void BM_DrawRoundedBoard(benchmark::State& state) {
    constexpr int kW = 540, kH = 960;
    SoftwareOutput out(kW, kH);
    if (!out.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::DisplayList list;
    list.clearColor = engine::Color(0.1f, 0.1f, 0.3f);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
            engine::DrawItem slot;
            slot.rect = {90.0f + col * 185, 300.0f + row * 185, 170, 170};
            slot.color = engine::Color(1, 1, 1, 0.1f);
            slot.shape = engine::ImageShape::RoundedRectangle;
            slot.cornerRadius = 30;
            list.items.push_back(slot);
            engine::DrawItem tile = slot;
            tile.rect = {95.0f + col * 185, 305.0f + row * 185, 160, 160};
            tile.color = engine::Color(0.2f + 0.1f * col, 0.8f - 0.1f * row, 0.4f, state.range(0) ? 0.8f : 1);
            tile.cornerRadius = 28;
            list.items.push_back(tile);
        }
    platform::DisplayListRenderer drawer(out.renderer, out.surface);
    for (auto _ : state) {
        drawer.Invalidate();
        drawer.Draw(list, kW, kH);
    }
}
BENCHMARK(BM_DrawRoundedBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
