// The window under SDL's dummy driver: minimised or hidden it draws nothing and reports the pause
// once, restored it repaints and reports the resume; it reports its size and place for the next
// start; a game controller plugged in before its first picture plays once it is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/input/event_system.h"
#include "engine/input/gamepad.h"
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

// The controllers start after the first present (their device scan would delay it): one that was
// plugged in all along is reported then and plays.
class SdlWindowControllerAtStartTest : public engine_test::SceneTest {
  protected:
    engine::EventSystem events{scene};
    int device = -1;

    void SetUp() override {
        engine::Gamepad::Reset();
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) GTEST_SKIP() << "no SDL joystick support here";
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
        engine::Gamepad::Reset();
    }
};

TEST_F(SdlWindowControllerAtStartTest, AControllerPluggedInBeforeTheFirstFramePlays) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.button_mask = (1u << desc.nbuttons) - 1;
    desc.naxes = 2;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_LEFTX) | (1u << SDL_CONTROLLER_AXIS_LEFTY);
    desc.name = "Pad at start";
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();

    platform::SdlWindow window;
    platform::WindowGeometry g;
    g.width = 450;
    g.height = 800;
    ASSERT_TRUE(window.Open("controller test", g));
    const platform::WindowEvents handlers;
    ASSERT_TRUE(window.Present(engine::DisplayList{}));
    window.PumpEvents(0, &events, handlers);
    Step();
    ASSERT_TRUE(engine::Gamepad::connected());
    EXPECT_EQ(engine::Gamepad::name(), "Pad at start");

    // SDL drops controller input while no window has the keyboard focus, as this test's has not.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_PumpEvents();
    window.PumpEvents(0, &events, handlers);
    Step();
    EXPECT_TRUE(engine::Gamepad::GetButtonDown(engine::PadButton::A));
    SDL_JoystickClose(stick);
}

}  // namespace
