// Translucent fills and copies of pixels with their own alpha, blended by our own loops, leave
// exactly the pixels SDL's software renderer leaves, for both pixel formats an output has, over
// any background and cut at the edges and at a clip rectangle.
#include "platform/sdl/blend_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Every pixel of `ours` is the one of `sdls`, a surface of the same size and format.
void ExpectSamePixels(SDL_Surface* ours, SDL_Surface* sdls) {
    for (int y = 0; y < ours->h; ++y)
        for (int x = 0; x < ours->w; ++x) {
            const auto at = [&](SDL_Surface* s) {
                return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
            };
            ASSERT_EQ(at(ours), at(sdls))
                << SDL_GetPixelFormatName(ours->format->format) << " at " << x << "," << y;
        }
}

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
        {{5, 6, 20, 9}, {200, 40, 7, 255}},       // opaque
        {{-3, 30, 70, 20}, {1, 2, 3, 255}},       // opaque, off the bottom and both sides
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
        for (const Case& c : cases) {
            const bool opaque = c.color.a == 255;
            ASSERT_TRUE(opaque ? platform::SolidFillRect(ours, c.rect, c.color)
                               : platform::BlendFillRect(ours, c.rect, c.color));
            SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer, &c.rect);
        }
        SDL_RenderPresent(renderer);
        ExpectSamePixels(ours, sdls);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

// A copy's source: any colours, with alpha 0, 255 and everything between.
TEST(BlendFill, CopiesLeaveThePixelsOfSdlsOwnBlendedCopy) {
    constexpr int kW = 45, kH = 29, kSrc = 24;
    std::mt19937 rng(11);
    std::vector<uint32_t> src(kSrc * kSrc);
    for (uint32_t& p : src) {
        const uint32_t pick = rng() % 4;  // a quarter clear, a quarter opaque
        const uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256;
        p = (alpha << 24) | (rng() & 0x00FFFFFFu);
    }
    struct CopyCase {
        SDL_Rect to, clip;
    };
    std::vector<CopyCase> cases = {
        {{0, 0, kSrc, kSrc}, {0, 0, kW, kH}},    // whole, inside
        {{-5, -7, kSrc, kSrc}, {0, 0, kW, kH}},  // off the top left
        {{30, 15, kSrc, kSrc}, {0, 0, kW, kH}},  // off the bottom right
        {{10, 3, 5, 9}, {12, 0, 3, kH}},         // part of the source, cut by a narrow clip
        {{4, 4, kSrc, kSrc}, {40, 0, 5, 5}},     // clipped away
        {{2, 20, 1, 1}, {0, 0, kW, kH}},         // one pixel
    };
    for (int i = 0; i < 30; ++i) {
        std::uniform_int_distribution<int> x(-10, kW), y(-10, kH), size(1, kSrc);
        cases.push_back(
            {{x(rng), y(rng), size(rng), size(rng)}, {x(rng), y(rng), size(rng) + 10, size(rng) + 10}});
    }
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kSrc, kSrc, 32, kSrc * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(source, nullptr);
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_ARGB8888}, Uint32{SDL_PIXELFORMAT_RGB888}}) {
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        ASSERT_TRUE(ours && sdls);
        for (int p = 0; p < kW * kH; ++p) static_cast<uint32_t*>(ours->pixels)[p] = rng();
        std::memcpy(sdls->pixels, ours->pixels, static_cast<size_t>(ours->pitch) * kH);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
        ASSERT_NE(renderer, nullptr);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source);
        ASSERT_NE(texture, nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        for (const CopyCase& c : cases) {
            ASSERT_TRUE(platform::BlendCopyRect(ours, c.to, c.clip, src.data(), kSrc));
            SDL_RenderSetClipRect(renderer, &c.clip);
            const SDL_Rect part{0, 0, c.to.w, c.to.h};
            SDL_RenderCopy(renderer, texture, &part, &c.to);
        }
        SDL_RenderPresent(renderer);
        ExpectSamePixels(ours, sdls);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
    SDL_FreeSurface(source);
}

// Rows of a stretched picture, four pixels at a time and the rest one by one, against the
// per-channel sum it stands for, at both ends of the weight and between.
TEST(BlendFill, MixedRowsAreTheWeightedSumOfEachChannel) {
    std::mt19937 rng(5);
    std::vector<uint32_t> upper(23), lower(23);
    for (size_t i = 0; i < upper.size(); ++i) upper[i] = rng() | 0xFF000000u, lower[i] = rng() | 0xFF000000u;
    for (const uint32_t f : {0u, 1u, 77u, 128u, 255u, 256u})
        for (const uint32_t alpha : {0xFF000000u, 0u})
            for (int n = 0; n <= static_cast<int>(upper.size()); n += 3) {
                std::vector<uint32_t> out(upper.size() + 1, 0x12345678u);
                platform::MixRows(upper.data(), lower.data(), out.data(), n, f, alpha);
                for (int i = 0; i < n; ++i) {
                    uint32_t expected = alpha;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const uint32_t u = (upper[i] >> shift) & 0xFF, l = (lower[i] >> shift) & 0xFF;
                        expected |= ((u * (256 - f) + l * f) >> 8) << shift;
                    }
                    ASSERT_EQ(out[i], expected) << "f " << f << " n " << n << " at " << i;
                }
                EXPECT_EQ(out[n], 0x12345678u) << "written past the row, n " << n;
            }
}

TEST(BlendFill, RefusesAFormatItCannotBlend) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(platform::BlendFillRect(s, {0, 0, 8, 8}, {255, 0, 0, 128}));
    EXPECT_FALSE(platform::SolidFillRect(s, {0, 0, 8, 8}, {255, 0, 0, 255}));
    const uint32_t pixel = 0x80FF0000u;
    EXPECT_FALSE(platform::BlendCopyRect(s, {0, 0, 1, 1}, {0, 0, 8, 8}, &pixel, 1));
    SDL_FreeSurface(s);
}

}  // namespace
