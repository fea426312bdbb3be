// Drawing through the offscreen renderer (the window's code on a surface): letterboxing, colours
// of opaque and rounded shapes, fill amounts, text; frames that change nothing not being drawn, and
// partial redraws kept in the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../engine/scene_fixture.h"
#include "app/host/headless_host.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/display_list.h"
#include "engine/render/sprite_library.h"
#include "engine/routine/coroutine.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "platform/sdl/offscreen_renderer.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using engine::Color;

struct Pixel {
    int r, g, b;
};
Pixel At(const std::vector<uint8_t>& px, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

engine::DrawItem Rect(float x, float y, float w, float h, Color c) {
    engine::DrawItem item;
    item.rect = {x, y, w, h};
    item.color = c;
    return item;
}

TEST(OffscreenRender, LetterboxesTheCanvasAndDrawsShapes) {
    platform::OffscreenRenderer r(200, 200);  // square output: bars left and right
    ASSERT_TRUE(r.ok());
    engine::DisplayList list;
    list.clearColor = Color(0, 0, 1);
    list.items.push_back(Rect(0, 0, 540, 1920, Color(1, 0, 0)));  // left half red, opaque
    auto round = Rect(540, 0, 540, 960, Color(0, 1, 0, 0.5f));    // lower right, half transparent
    round.shape = engine::ImageShape::RoundedRectangle;
    round.cornerRadius = 200;
    list.items.push_back(round);
    auto bar = Rect(540, 960, 540, 960, Color(1, 1, 1));  // upper right, filled 25 % from the left
    bar.filled = true;
    bar.fillAmount = 0.25f;
    list.items.push_back(bar);
    r.Draw(list);
    const auto px = r.Pixels();
    // The canvas is 112.5 x 200 pixels, centred: x from 43.75 to 156.25.
    EXPECT_EQ(At(px, 200, 10, 100).b, 0);    // letterbox bar is black
    EXPECT_EQ(At(px, 200, 60, 100).r, 255);  // red half
    const Pixel blended = At(px, 200, 128, 170);
    EXPECT_NEAR(blended.g, 128, 3);  // green at half over blue
    EXPECT_NEAR(blended.b, 127, 3);
    const Pixel corner = At(px, 200, 155, 198);  // outside the rounded corner: background
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(At(px, 200, 105, 50).r, 255);  // inside the filled quarter
    EXPECT_EQ(At(px, 200, 140, 50).r, 0);    // beyond the fill amount
}

TEST(OffscreenRender, DrawsTextWithTheBundledFont) {
    platform::OffscreenRenderer r(270, 480);
    engine::DisplayList list;
    list.clearColor = Color::Black();
    engine::DrawItem text;
    text.kind = engine::DrawItem::Kind::Text;
    text.rect = {0, 800, 1080, 320};
    text.text = "2048";
    text.fontSize = 200;
    text.color = Color::White();
    list.items.push_back(text);
    r.Draw(list);
    const auto px = r.Pixels();
    int lit = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x) lit += At(px, 270, x, y).r > 128;
    EXPECT_GT(lit, 300) << "no glyphs drawn: is fonts-dejavu-core installed?";
    EXPECT_LT(lit, 270 * 480 / 4);
}

// A long message in a narrow box: wrapped, it keeps its size and stays inside the box on several
// lines; unwrapped with best fit, it shrinks to one thin line.
TEST(OffscreenRender, WrappedTextBreaksIntoLinesInsideItsRect) {
    struct Box {
        int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    };
    auto litBox = [](bool wrap, float fontSize = 48,
                     const char* words = "This will reset your current game and score to zero!") {
        platform::OffscreenRenderer r(540, 960);  // half the canvas: 1 pixel = 2 canvas units
        engine::DisplayList list;
        list.clearColor = Color::Black();
        engine::DrawItem text;
        text.kind = engine::DrawItem::Kind::Text;
        text.rect = {340, 800, 400, 320};  // x 170..370, y 400..560 in output pixels
        text.text = words;
        text.fontSize = fontSize;
        text.bestFit = true;
        text.minFontSize = 4;
        text.wrap = wrap;
        text.color = Color::White();
        list.items.push_back(text);
        r.Draw(list);
        const auto px = r.Pixels();
        Box b;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x)
                if (At(px, 540, x, y).r > 128)
                    b = {std::min(b.left, x), std::max(b.right, x), std::min(b.top, y),
                         std::max(b.bottom, y)};
        return b;
    };
    const Box wrapped = litBox(true), single = litBox(false);
    ASSERT_GE(wrapped.right, 0) << "no glyphs drawn: is fonts-dejavu-core installed?";
    EXPECT_GE(wrapped.left, 168);
    EXPECT_LE(wrapped.right, 372);
    EXPECT_GE(wrapped.top, 398);
    EXPECT_LE(wrapped.bottom, 562);
    // 24-pixel glyphs on at least three lines, where the single line had to shrink below that.
    EXPECT_GT(wrapped.bottom - wrapped.top, 3 * 24);
    EXPECT_LT(single.bottom - single.top, 24);

    // Far too large for the box: set smaller and wrapped again, its lines still span the box (a
    // block wrapped at the large size and shrunk whole would fill half of its width).
    const Box large = litBox(true, 160);
    EXPECT_GE(large.left, 168);
    EXPECT_LE(large.right, 372);
    EXPECT_GE(large.top, 398);
    EXPECT_LE(large.bottom, 562);
    EXPECT_GT(large.right - large.left, 170) << "lines as wide as the box";
    EXPECT_GT(large.bottom - large.top, 120) << "and as tall";

    // A short text a little too long for one line at its size is set on one line, a little smaller,
    // rather than on two at its size.
    const Box shortText = litBox(true, 64, "Merge first");
    EXPECT_GE(shortText.left, 168);
    EXPECT_LE(shortText.right, 372);
    EXPECT_LT(shortText.bottom - shortText.top, 32) << "one line";
    EXPECT_GT(shortText.bottom - shortText.top, 20) << "near its size";
}
TEST(HeadlessHost, FramesThatChangeNothingAreNotDrawn) {
    app::HeadlessHost host;
    host.RecordFrames(true);
    auto* canvas = engine::GameObject::CreateUI("canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* box = engine::GameObject::CreateUI("box", canvas->transform());
    box->AddComponent<engine::Image>();
    host.RunFor(0.5);
    EXPECT_EQ(host.framesDrawn(), 1);
    engine::tween::DOAnchorPosX(box->transform(), 300, 0.5f);
    host.RunFor(1.0);
    const int animated = host.framesDrawn() - 1;
    EXPECT_GE(animated, 25);  // about 30 frames of motion
    EXPECT_LE(animated, 32);
    host.RunFor(1.0);
    EXPECT_EQ(host.framesDrawn(), animated + 1);
}

// A timer far ahead, as an idle game has (a reward ready tomorrow, an ad's retry).
class FarTimer : public engine::Component {
  public:
    double firedAt = -1;
    void Start() override { StartCoroutine(Wait()); }

  private:
    engine::Routine Wait() {
        co_await engine::Seconds(3600.0f);
        firedAt = engine::Time::unscaledTime();
    }
};

// Nothing moving and no script: the clock passes over the still frames to the next due time, where
// the timer fires in the frame it would have fired in, and the run still ends where asked.
TEST(HeadlessHost, AnUnattendedRunJumpsToTheNextDueTime) {
    app::HeadlessHost host;
    auto* timer = engine::GameObject::Create("timer")->AddComponent<FarTimer>();
    host.RunUnattendedFor(86400);
    EXPECT_NEAR(timer->firedAt, 3600.0, 2 * app::Host::FrameSeconds());
    EXPECT_NEAR(host.backend().clock.Now(), 86400.0, 1e-3);
    EXPECT_LT(host.backend().framesRun(), 100) << "a day of still frames run one by one";
}

}  // namespace

namespace {

// Regression guard for the partial redraw: a frame drawn after another, where only some items
// moved, must equal the same frame drawn from scratch.
TEST(OffscreenRender, PartialRedrawEqualsAFullRedraw) {
    auto frame = [](float tileX, const char* label) {
        engine::DisplayList list;
        list.clearColor = Color(0.1f, 0.1f, 0.3f);
        list.items.push_back(Rect(0, 0, 1080, 1920, Color(0.2f, 0.1f, 0.4f)));
        for (int i = 0; i < 5; ++i) {
            auto slot = Rect(100.0f + i * 180, 400, 160, 160, Color(1, 1, 1, 0.1f));
            slot.shape = engine::ImageShape::RoundedRectangle;
            slot.cornerRadius = 30;
            list.items.push_back(slot);
        }
        auto tile = Rect(tileX, 420, 150, 150, Color(1, 0.5f, 0.2f));
        tile.shape = engine::ImageShape::RoundedRectangle;
        tile.cornerRadius = 28;
        list.items.push_back(tile);
        auto hud = Rect(0, 1700, 1080, 220, Color(0, 0, 0, 0.4f));
        list.items.push_back(hud);
        engine::DrawItem text = Rect(340, 1740, 400, 140, Color::White());
        text.kind = engine::DrawItem::Kind::Text;
        text.text = label;
        text.fontSize = 100;
        list.items.push_back(text);
        return list;
    };
    platform::OffscreenRenderer incremental(270, 480), fresh(270, 480);
    ASSERT_TRUE(incremental.ok());
    incremental.Draw(frame(100, "12"));
    incremental.Draw(frame(460, "12"));   // the tile moved
    incremental.Draw(frame(640, "140"));  // the tile and the score changed
    fresh.Draw(frame(640, "140"));
    EXPECT_EQ(incremental.Pixels(), fresh.Pixels());
}

}  // namespace

namespace {

// The frame is kept in the output itself: when something else draws into it (the developer
// overlay), the next frame after Invalidate must show the display list alone again, even where
// no item changed.
TEST(OffscreenRender, InvalidateRedrawsWhatOthersDrewOver) {
    constexpr int kW = 90, kH = 160;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        platform::DisplayListRenderer drawer(renderer);
        engine::DisplayList list;
        list.clearColor = Color(0.1f, 0.1f, 0.3f);
        list.items.push_back(Rect(200, 600, 400, 400, Color(1, 0.5f, 0.2f)));
        drawer.Draw(list, kW, kH);
        const auto clean = platform::ReadRendererPixels(renderer, kW, kH);
        SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);  // a panel over the whole output
        SDL_RenderFillRect(renderer, nullptr);
        drawer.Invalidate();
        drawer.Draw(list, kW, kH);
        EXPECT_EQ(platform::ReadRendererPixels(renderer, kW, kH), clean);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

namespace {

// A full-screen picture is kept at its own height and stretched as it is drawn: no screen-sized
// copy is painted, it still looks like the picture stretched smoothly, and redrawing part of the
// frame leaves the same pixels as drawing all of it. Untinted it is written straight into the
// output's rows; tinted it goes through SDL's colour modulation: both are checked.
TEST(OffscreenRender, APictureTallerThanItsOwnHeightIsStretchedWhereItIsDrawn) {
    constexpr int kNativeW = 30, kNativeH = 40, kH = 480;
    auto painted = std::make_shared<std::vector<std::pair<int, int>>>();
    engine::SpriteLibrary::Register(
        "test:gradient",
        [painted](int w, int h, uint32_t* px) {
            painted->emplace_back(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    px[y * w + x] =
                        engine::PackArgb(static_cast<float>(x) / static_cast<float>(w - 1),
                                         static_cast<float>(y) / static_cast<float>(h - 1), 0.5f, 1);
        },
        true, kNativeW, kNativeH);
    // Untinted, tinted, and letterboxed (bars left and right, which the picture does not cover);
    // the canvas is kCanvasW pixels wide in each.
    constexpr int kCanvasW = 270;
    for (const auto& tintAndWidth : {std::pair{1.0f, kCanvasW}, {0.5f, kCanvasW}, {1.0f, 300}}) {
        // Named copies: clang 14 cannot capture structured bindings in the lambda below.
        const float tint = tintAndWidth.first;
        const int width = tintAndWidth.second;
        SCOPED_TRACE(testing::Message() << tint << " " << width);
        const int bar = (width - kCanvasW) / 2;
        auto frame = [tint](float tileX) {
            engine::DisplayList list;
            engine::DrawItem back = Rect(0, 0, 1080, 1920, Color(1, tint, 1));
            back.shape = engine::ImageShape::Sprite;
            back.sprite = "test:gradient";
            list.items.push_back(back);
            list.items.push_back(Rect(tileX, 900, 150, 150, Color(1, 0.5f, 0.2f)));
            return list;
        };
        platform::OffscreenRenderer incremental(width, kH);
        ASSERT_TRUE(incremental.ok());
        incremental.Draw(frame(100));
        incremental.Draw(frame(700));  // the tile moved: the picture is redrawn where it was
        // Drawn once over white: every pixel the picture does not cover must still be painted.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        std::vector<uint8_t> px;
        {
            platform::DisplayListRenderer fresh(renderer);
            fresh.Draw(frame(700), width, kH);
            px = platform::ReadRendererPixels(renderer, width, kH);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        EXPECT_EQ(incremental.Pixels(), px);
        ASSERT_FALSE(painted->empty());
        for (const auto& [w, h] : *painted) {
            EXPECT_EQ(w, kCanvasW);
            EXPECT_EQ(h, kNativeH);
        }
        // Red follows x (painted at that width) and green y (stretched) smoothly across the
        // picture; blue stays a half; the bars are black.
        auto expected = [](int i, int size, int native) {
            const float s =
                std::clamp((static_cast<float>(i) + 0.5f) * native / size - 0.5f, 0.0f, native - 1.0f);
            return s / static_cast<float>(native - 1) * 255;
        };
        for (int y = 0; y < kH; y += 37) {
            for (int x = 0; x < 60; x += 7) {  // left of the tile
                const Pixel p = At(px, width, bar + x, y);
                EXPECT_NEAR(p.r, static_cast<float>(x) / (kCanvasW - 1) * 255, 2) << x << "," << y;
                EXPECT_NEAR(p.g, expected(y, kH, kNativeH) * tint, 2) << x << "," << y;
                EXPECT_NEAR(p.b, 128, 1) << x << "," << y;
            }
            for (int x = 0; x < bar; ++x) {
                const Pixel p = At(px, width, x, y);
                EXPECT_EQ(p.r + p.g + p.b, 0) << x << "," << y;
            }
        }
    }
}

}  // namespace

namespace {

// A counting label leaves a texture per value behind and a block growing in a tween corners of
// every radius it passes: the caches keep what the frame shows and little more, and what is
// drawn is what a renderer that never evicted anything draws.
TEST(OffscreenRender, TextAndShapeCachesStayNearWhatTheFrameShows) {
    constexpr int kW = 270, kH = 480;
    constexpr int64_t kScreenBytes = int64_t{kW} * kH * 4;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    auto frame = [](int i) {
        engine::DisplayList list;
        list.clearColor = Color(0.1f, 0.1f, 0.3f);
        const float size = 100.0f + static_cast<float>(i) * 4;
        auto block = Rect(540 - size / 2, 700, size, size, Color(1, 0.5f, 0.2f));
        block.shape = engine::ImageShape::RoundedRectangle;
        block.cornerRadius = size / 2;
        list.items.push_back(block);
        engine::DrawItem text = Rect(240, 1500, 600, 200, Color::White());
        text.kind = engine::DrawItem::Kind::Text;
        text.text = std::to_string(1000 + i * 37);
        text.fontSize = 120;
        list.items.push_back(text);
        return list;
    };
    {
        platform::DisplayListRenderer drawer(renderer);
        int64_t largestText = 0, largestShape = 0, textRenders = 0;
        for (int i = 0; i < 150; ++i) {
            drawer.Draw(frame(i), kW, kH);
            textRenders += drawer.stats().textRenders;
            largestText = std::max(largestText, drawer.stats().textBytes);
            largestShape = std::max(largestShape, drawer.stats().shapeBytes);
        }
        EXPECT_EQ(textRenders, 150);  // every value was drawn
        // The share of the screen plus the frame's own texture (a label of 4 digits, a corner
        // texture of the largest block: 2r x 2r pixels, r at most 100 here).
        EXPECT_LE(largestText, kScreenBytes / 8 + 100 * 40 * 4);
        EXPECT_LE(largestShape, kScreenBytes / 16 + 200 * 200 * 4);
        EXPECT_GT(largestShape, 0);
        const auto kept = platform::ReadRendererPixels(renderer, kW, kH);
        platform::OffscreenRenderer fresh(kW, kH);
        fresh.Draw(frame(149));
        EXPECT_EQ(kept, fresh.Pixels());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

namespace {

// Corner pieces are painted in the shape's own colour: two shapes of one size and radius in
// different colours (and one of them translucent) keep their own colours in their corners.
TEST(OffscreenRender, RoundedCornersKeepTheirShapesColour) {
    constexpr int kW = 270, kH = 480;  // a quarter of the canvas: 4 canvas units a pixel
    platform::OffscreenRenderer r(kW, kH);
    ASSERT_TRUE(r.ok());
    engine::DisplayList list;
    list.clearColor = Color(0, 0, 0);
    auto red = Rect(100, 1000, 400, 400, Color(1, 0, 0));
    red.shape = engine::ImageShape::RoundedRectangle;
    red.cornerRadius = 120;
    list.items.push_back(red);
    auto blue = red;
    blue.rect.x = 600;
    blue.color = Color(0, 0, 1, 0.5f);
    list.items.push_back(blue);
    r.Draw(list);
    const auto px = r.Pixels();
    // 12 px in from the top-left corner of each square (30 px radius): inside the rounding.
    const int y = (1920 - 1400) / 4 + 12;
    const Pixel redCorner = At(px, kW, 100 / 4 + 12, y), blueCorner = At(px, kW, 600 / 4 + 12, y);
    EXPECT_EQ(redCorner.r, 255);
    EXPECT_EQ(redCorner.b, 0);
    EXPECT_EQ(blueCorner.r, 0);
    EXPECT_NEAR(blueCorner.b, 128, 2);
    // And right at the corner, outside the rounding: the black canvas.
    EXPECT_EQ(At(px, kW, 100 / 4, (1920 - 1400) / 4).r, 0);
}

}  // namespace
