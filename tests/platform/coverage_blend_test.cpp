// A label's coverage blended in a colour by our own loop leaves exactly the pixels SDL's software
// renderer leaves for a copy of the label's white texture with that tint: any tint, at its own
// size (cut anywhere) and stretched either way, at fractional positions, for both pixel formats an
// output has.
#include "platform/sdl/coverage_blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The test hands `to` to SDL as it stands, while our loop gets the whole-pixel rectangle
// SoftwareCopyRect makes of it, so a rounding that differs from SDL's shows up as wrong pixels.
struct BlendCase {
    SDL_FRect to;
    SDL_Rect clip;
    SDL_Color tint;
};

// Two surfaces start with the same random pixels; our loop blends each case into one and SDL's
// software renderer into the other. Nothing is cleared between cases, so later ones blend over
// what earlier ones left and the two have to stay in step throughout.
TEST(CoverageBlend, LeavesThePixelsOfSdlsTintedCopy) {
    constexpr int kW = 67, kH = 41, kSrcW = 23, kSrcH = 13;
    std::mt19937 rng(3);
    std::vector<uint8_t> coverage(kSrcW * kSrcH);
    for (uint8_t& c : coverage) {
        const uint32_t pick = rng() % 4;  // a quarter clear, a quarter full
        c = static_cast<uint8_t>(pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256);
    }
    std::vector<uint32_t> white(coverage.size());
    // Coverage becomes the alpha of a white pixel, 128 giving 0x80FFFFFF. White matters because
    // SDL's colour mod multiplies the channels, so the tint comes through unchanged.
    for (size_t i = 0; i < coverage.size(); ++i) white[i] = (uint32_t{coverage[i]} << 24) | 0xFFFFFFu;
    const SDL_Rect all{0, 0, kW, kH};
    const SDL_Color plain{255, 255, 255, 255}, faint{255, 255, 255, 90}, red{230, 40, 12, 255},
        shadow{10, 20, 30, 140};
    std::vector<BlendCase> cases = {
        {{3, 4, kSrcW, kSrcH}, all, plain},
        {{10.6f, 2.3f, kSrcW, kSrcH}, all, red},                    // fractional position
        {{-5.5f, -3, kSrcW, kSrcH}, all, shadow},                   // off the top left
        {{50, 33, kSrcW, kSrcH}, all, faint},                       // off the bottom right
        {{4, 4, kSrcW, kSrcH}, {9, 6, 7, 30}, red},                 // cut by a clip
        {{2, 3, kSrcW * 1.7f, kSrcH * 1.4f}, all, red},             // stretched
        {{20.4f, 9.8f, kSrcW * 0.6f, kSrcH * 0.75f}, all, shadow},  // shrunk, fractional
        {{1, 1, kSrcW * 2.1f + 0.3f, kSrcH * 2.2f}, all, plain},    // stretched, untinted
        {{30, 20, kSrcW + 1, kSrcH - 1}, all, faint},               // almost its size
    };
    // Even turns stretch and keep the full clip; the small clip falls on turns 1, 5, 9 and so on,
    // which keep the label's own size, where a cut must still be drawn. Turn 5, for example, is
    // unstretched, clipped and untinted.
    for (int i = 0; i < 40; ++i) {
        std::uniform_real_distribution<float> x(-8, kW - 10), y(-8, kH - 6), scale(0.5f, 2.5f);
        std::uniform_int_distribution<int> ch(0, 255);
        const SDL_Color tint{static_cast<Uint8>(ch(rng)), static_cast<Uint8>(ch(rng)),
                             static_cast<Uint8>(ch(rng)), static_cast<Uint8>(i % 3 == 0 ? 255 : ch(rng))};
        const bool stretch = i % 2 == 0;
        cases.push_back(
            {{x(rng), y(rng), stretch ? kSrcW * scale(rng) : kSrcW, stretch ? kSrcH * scale(rng) : kSrcH},
             i % 4 == 1 ? SDL_Rect{ch(rng) % kW, ch(rng) % kH, 30, 20} : all,
             i % 5 == 0 ? plain : tint});
    }
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_ARGB8888}, Uint32{SDL_PIXELFORMAT_RGB888}}) {
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        ASSERT_TRUE(ours && sdls);
        // The top byte is random too, even in RGB888 where it holds no colour. Whole 32-bit pixels
        // are compared, so that byte has to match as well.
        for (int p = 0; p < kW * kH; ++p) static_cast<uint32_t*>(ours->pixels)[p] = rng();
        std::memcpy(sdls->pixels, ours->pixels, static_cast<size_t>(ours->pitch) * kH);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
        ASSERT_NE(renderer, nullptr);
        // Made as the game makes a label's texture.
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kSrcW, kSrcH);
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, white.data(), kSrcW * 4), 0);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const platform::Coverage cov{coverage.data(), kSrcW, kSrcH};
        int drawn = 0;
        for (size_t n = 0; n < cases.size(); ++n) {
            const BlendCase& c = cases[n];
            // A refusal has to leave `ours` untouched, since SDL's copy is skipped as well and the
            // next case drawn compares the whole surface.
            if (!platform::BlendCoverage(ours, platform::SoftwareCopyRect(c.to), c.clip, cov, c.tint)) {
                // Only a stretched copy that is cut is left to SDL.
                const SDL_Rect to = platform::SoftwareCopyRect(c.to);
                SDL_Rect inside;
                ASSERT_TRUE(to.w != kSrcW || to.h != kSrcH) << "case " << n;
                // The intersection equals `to` only when `to` lies wholly within the clip. The
                // stretched case at 2,3 measures about 39 by 18 and ends near 41,21, inside the 67
                // by 41 surface, so refusing it fails here.
                ASSERT_FALSE(SDL_IntersectRect(&to, &c.clip, &inside) && SDL_RectEquals(&inside, &to) &&
                             to.x >= 0 && to.y >= 0 && to.x + to.w <= kW && to.y + to.h <= kH)
                    << "case " << n;
                continue;
            }
            ++drawn;
            SDL_RenderSetClipRect(renderer, &c.clip);
            SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(texture, c.tint.a);
            SDL_RenderCopyF(renderer, texture, nullptr, &c.to);
            // SDL queues draw commands; without the flush the pixels read below could still lack
            // this copy.
            SDL_RenderFlush(renderer);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const auto at = [&](SDL_Surface* s) {
                        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
                    };
                    ASSERT_EQ(at(ours), at(sdls))
                        << SDL_GetPixelFormatName(format) << " case " << n << " at " << x << "," << y;
                }
        }
        // The 9 fixed and 40 random cases make 49, so at least 25 have to be drawn; otherwise the
        // skips above could leave little compared.
        EXPECT_GT(drawn, static_cast<int>(cases.size()) / 2);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

TEST(CoverageBlend, RefusesAFormatItCannotBlend) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_NE(s, nullptr);
    const uint8_t c = 128;
    // One pixel at its own size, inside both surface and clip, leaves the 16-bit format as the
    // only ground for refusing.
    EXPECT_FALSE(platform::BlendCoverage(s, {0, 0, 1, 1}, {0, 0, 8, 8}, {&c, 1, 1}, {255, 0, 0, 255}));
    SDL_FreeSurface(s);
}

}  // namespace
