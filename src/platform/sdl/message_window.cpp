/*
 * Lays out a title, a message and a closing hint as an RGBA picture in memory, then copies that
 * picture to an SDL window's surface. The text is rendered first because its wrapped height sets
 * the height of the picture, and so of the window. ShowMessageWindow has its picture before it
 * starts SDL video, then blocks its caller in an event loop of its own until input, a close or the
 * deadline.
 */
#include "platform/sdl/message_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/display_list_renderer.h"
#include "platform/sdl/font_face.h"

namespace platform {

namespace {

constexpr int kMargin = 28, kTitleSize = 26, kTextSize = 19, kGap = 16;
constexpr uint8_t kBackground[3] = {0x24, 0x1c, 0x4a};  // the menus' deep violet
constexpr uint8_t kTitleInk[3] = {0xff, 0xc8, 0x4a};
constexpr uint8_t kTextInk[3] = {0xff, 0xff, 0xff};
constexpr int kHint = 15;

// Blends the ink into the picture by coverage and clips at the picture's edges. Alpha is left as
// it was, so the background must be filled in first.
void Stamp(MessagePicture& p, const FontFace::Bitmap& b, int x0, int y0, const uint8_t ink[3]) {
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            const int px = x0 + x, py = y0 + y;
            if (px < 0 || py < 0 || px >= p.w || py >= p.h) continue;
            const int a = b.coverage[static_cast<size_t>(y * b.w + x)];
            uint8_t* d = &p.rgba[static_cast<size_t>((py * p.w + px) * 4)];
            // Coverage 128 of ink 255 over 36 gives (255 * 128 + 36 * 127) / 255 = 145; coverage 0
            // keeps the background, 255 gives the pure ink.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((ink[c] * a + d[c] * (255 - a)) / 255);
        }
}

}  // namespace

std::optional<MessagePicture> DrawMessagePicture(const std::string& title, const std::string& message,
                                                 int width) {
    const std::unique_ptr<FontFace> font = FontFace::Open(TextFontPath());
    if (!font) return std::nullopt;
    const int inner = width - 2 * kMargin;
    const FontFace::Bitmap head = font->Render(title, kTitleSize, inner, FontFace::Align::Left);
    const FontFace::Bitmap body = font->Render(message, kTextSize, inner, FontFace::Align::Left);
    const FontFace::Bitmap hint =
        font->Render("Close this window or press any key.", kHint, inner, FontFace::Align::Left);
    MessagePicture p;
    p.w = width;
    // Must add up the same gaps as the stamping below, or the hint is clipped or the bottom margin
    // is off.
    p.h = kMargin + head.h + kGap + body.h + kGap * 2 + hint.h + kMargin;
    p.rgba.resize(static_cast<size_t>(p.w * p.h * 4));
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        std::copy(kBackground, kBackground + 3, &p.rgba[i]);
        p.rgba[i + 3] = 255;
    }
    int y = kMargin;
    Stamp(p, head, kMargin, y, kTitleInk);
    y += head.h + kGap;
    Stamp(p, body, kMargin, y, kTextInk);
    y += body.h + kGap * 2;
    const uint8_t hintInk[3] = {0xb8, 0xb0, 0xe0};
    Stamp(p, hint, kMargin, y, hintInk);
    return p;
}

bool ShowMessageWindow(const std::string& title, const std::string& message, double maxSeconds) {
    const std::optional<MessagePicture> picture = DrawMessagePicture(title, message, 560);
    if (!picture) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          picture->w, picture->h, SDL_WINDOW_SHOWN);
    bool shown = false;
    if (window) {
        // The surface borrows the picture's pixels, so `picture` has to outlive it. If it is null,
        // draw() fails and the loop is skipped.
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture->rgba.data()), picture->w,
                                               picture->h, 32, picture->w * 4, SDL_PIXELFORMAT_RGBA32);
        const auto draw = [&] {
            SDL_Surface* target = SDL_GetWindowSurface(window);
            return source && target && SDL_BlitSurface(source, nullptr, target, nullptr) == 0 &&
                   SDL_UpdateWindowSurface(window) == 0;
        };
        shown = draw();
        // 2.5 seconds ends 2500 ms from now; zero or less gives the largest tick value, in effect
        // no deadline.
        const Uint64 end =
            maxSeconds > 0 ? SDL_GetTicks64() + static_cast<Uint64>(maxSeconds * 1000) : ~Uint64{0};
        for (bool open = shown; open && SDL_GetTicks64() < end;) {
            SDL_Event e;
            // Waking every 100 ms lets the loop test the deadline even when no event arrives.
            if (!SDL_WaitEventTimeout(&e, 100)) continue;
            switch (e.type) {
                case SDL_QUIT:
                case SDL_KEYDOWN:
                case SDL_MOUSEBUTTONUP:
                case SDL_CONTROLLERBUTTONDOWN:
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                    // An uncovered window may have lost its contents, so the picture is copied
                    // again.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
                    break;
                default:
                    break;
            }
        }
        if (source) SDL_FreeSurface(source);
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

}  // namespace platform
