// Translucent fills blended by our own loop leave exactly the pixels SDL's software renderer
// leaves, for both pixel formats an output has, over any background and cut at the edges.
#include "platform/sdl/blend_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct Case {
    SDL_Rect rect;
    SDL_Color color;
};

TEST(BlendFill, LeavesThePixelsOfSdlsOwnBlend) {
    constexpr int kW = 61, kH = 37;  // a row length that is no multiple of four pixels
    std::mt19937 rng(7);
    std::vector<Case> cases = {
        {{0, 0, kW, kH}, {255, 255, 255, 26}},    // a faint white panel over all of it
        {{3, 5, 1, 1}, {0, 0, 0, 102}},           // one pixel
        {{-10, -4, 30, 20}, {12, 200, 99, 128}},  // off the top left corner
        {{50, 30, 40, 40}, {250, 3, 77, 254}},    // off the bottom right, almost opaque
        {{7, 2, 5, kH}, {0, 0, 0, 1}},            // almost clear
        {{kW, 0, 10, 10}, {9, 9, 9, 200}},        // wholly outside
    };
    for (int i = 0; i < 40; ++i) {
        std::uniform_int_distribution<int> x(-8, kW), y(-8, kH), size(1, 40), ch(0, 255), alpha(1, 254);
        cases.push_back({{x(rng), y(rng), size(rng), size(rng)},
                         {static_cast<Uint8>(ch(rng)), static_cast<Uint8>(ch(rng)),
                          static_cast<Uint8>(ch(rng)), static_cast<Uint8>(alpha(rng))}});
    }
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_ARGB8888}, Uint32{SDL_PIXELFORMAT_RGB888}}) {
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        ASSERT_TRUE(ours && sdls);
        // Any colours below; in ARGB8888 any alpha too, which the blend also blends.
        auto* px = static_cast<uint32_t*>(ours->pixels);
        for (int p = 0; p < kW * kH; ++p)
            px[p] = format == SDL_PIXELFORMAT_RGB888 ? rng() & 0x00FFFFFFu : rng();
        std::memcpy(sdls->pixels, ours->pixels, static_cast<size_t>(ours->pitch) * kH);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const Case& c : cases) {
            ASSERT_TRUE(platform::BlendFillRect(ours, c.rect, c.color));
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer, &c.rect);
        }
        SDL_RenderPresent(renderer);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto at = [&](SDL_Surface* s) {
                    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
                };
                ASSERT_EQ(at(ours), at(sdls)) << SDL_GetPixelFormatName(format) << " at " << x << "," << y;
            }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

TEST(BlendFill, RefusesAFormatItCannotBlend) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(platform::BlendFillRect(s, {0, 0, 8, 8}, {255, 0, 0, 128}));
    SDL_FreeSurface(s);
}

}  // namespace
