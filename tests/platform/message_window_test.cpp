// The window a refusal at start is shown in: its picture carries the title and the whole message
// inside its margins, and the window opens and closes on SDL's dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "platform/sdl/message_window.h"

namespace {

// Rows holding pixels that differ from the background (the top left corner).
struct Ink {
    int top = -1, bottom = -1, left = 1 << 30, right = -1;
};
Ink InkOf(const platform::MessagePicture& p) {
    Ink ink;
    const uint8_t* bg = p.rgba.data();
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = &p.rgba[static_cast<size_t>((y * p.w + x) * 4)];
            if (c[0] == bg[0] && c[1] == bg[1] && c[2] == bg[2]) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

TEST(MessageWindow, ThePictureHoldsTheWholeMessageInsideItsMargins) {
    const std::string shortText = "another Twofold is already running";
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "another Twofold is already running with the data folder /home/player ";
    const auto small = platform::DrawMessagePicture("Twofold cannot start", shortText, 560);
    const auto big = platform::DrawMessagePicture("Twofold cannot start", longText, 560);
    ASSERT_TRUE(small && big) << "the game's font is missing";
    EXPECT_EQ(small->w, 560);
    EXPECT_GT(big->h, small->h + 100) << "a long message wraps onto more lines, the window grows";
    for (const auto* p : {&*small, &*big}) {
        const Ink ink = InkOf(*p);
        ASSERT_GE(ink.top, 0) << "nothing drawn";
        EXPECT_GE(ink.left, 20);
        EXPECT_LE(ink.right, p->w - 20);
        EXPECT_GE(ink.top, 20);
        EXPECT_LE(ink.bottom, p->h - 20);
    }
}

TEST(MessageWindow, OpensAndClosesOnTheDummyDriver) {
    // Tests that share this process may have chosen a driver of their own: it is put back.
    const char* before = ::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_TRUE(platform::ShowMessageWindow("Twofold cannot start", "a test message", 0.2));
    if (before)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
