// The window under SDL's dummy driver: minimised or hidden it draws nothing and reports the pause
// once, restored it repaints and reports the resume; it reports its size and place for the next start.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/display_list.h"
#include "platform/sdl/sdl_window.h"

namespace {

class SdlWindowMannersTest : public ::testing::Test {
  protected:
    platform::SdlWindow window;
    engine::DisplayList list;
    std::vector<bool> pauses;
    platform::WindowEvents handlers;

    void SetUp() override {
        handlers.pause = [this](bool p) { pauses.push_back(p); };
        platform::WindowGeometry g;
        g.width = 450;
        g.height = 800;
        ASSERT_TRUE(window.Open("manners test", g));
        list.clearColor = engine::Color(0.2f, 0.1f, 0.3f);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
        window.PumpEvents(0, nullptr, handlers);
    }
};

TEST_F(SdlWindowMannersTest, DrawsNothingWhileMinimisedOrHidden) {
    EXPECT_TRUE(window.Present(list));
    for (Uint8 away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        pauses.clear();
        WindowEvent(away);
        EXPECT_TRUE(window.hidden());
        list.clearColor = engine::Color(0.1f, 0.5f, 0.1f);  // a changed picture is still not drawn
        const int before = window.framesDrawn();
        EXPECT_FALSE(window.Present(list));
        EXPECT_EQ(window.framesDrawn(), before);
        WindowEvent(away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_SHOWN);
        EXPECT_FALSE(window.hidden());
        EXPECT_TRUE(window.Present(list)) << "restored: repainted";
        EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
        list.clearColor = engine::Color(0.2f, 0.1f, 0.3f);
    }
}

TEST_F(SdlWindowMannersTest, ReportsItsGeometry) {
    const platform::WindowGeometry g = window.geometry();
    EXPECT_EQ(g.width, 450);
    EXPECT_EQ(g.height, 800);
    EXPECT_TRUE(g.positioned);
    EXPECT_FALSE(g.fullscreen);
}

}  // namespace
