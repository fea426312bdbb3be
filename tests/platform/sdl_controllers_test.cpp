// SDL game controllers as the window sees them, on SDL's virtual joystick: plugged in, its buttons
// and left stick reach the engine, the engine's rumble reaches its motors, and unplugging it lets
// go of everything.
#include "platform/sdl/sdl_controllers.h"

#include <gtest/gtest.h>

#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/input/event_system.h"
#include "engine/input/gamepad.h"

namespace {

using engine::Gamepad;
using engine::PadButton;

struct Motor {
    std::vector<int> strengths;
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 /*high*/) {
    static_cast<Motor*>(userdata)->strengths.push_back(low);
    return 0;
}

class SdlControllersTest : public engine_test::SceneTest {
  protected:
    engine::EventSystem events{scene};
    platform::SdlControllers controllers;
    Motor motor;
    int device = -1;
    SDL_Joystick* stick = nullptr;

    void SetUp() override {
        Gamepad::Reset();
        if (!controllers.Open()) GTEST_SKIP() << "no SDL game controller support here";
    }
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        Pump();
        Gamepad::Reset();
    }

    // Plugs in a virtual controller with the common layout and the left stick.
    void PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        desc.button_mask = (1u << desc.nbuttons) - 1;  // button i of the device is controller button i
        desc.naxes = 2;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_LEFTX) | (1u << SDL_CONTROLLER_AXIS_LEFTY);
        desc.name = "Virtual test pad";
        desc.userdata = &motor;
        desc.Rumble = RecordRumble;
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        ASSERT_NE(stick, nullptr);
        Pump();
    }
    // What SDL has: into the controllers, through the event system, one frame.
    void Pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) controllers.HandleEvent(e, &events);
        Step();
    }
};

TEST_F(SdlControllersTest, APluggedControllerPlaysRumblesAndLetsGoWhenUnplugged) {
    PlugIn();
    ASSERT_EQ(controllers.count(), 1);
    EXPECT_TRUE(Gamepad::connected());
    EXPECT_EQ(Gamepad::name(), "Virtual test pad");

    struct ButtonCase {
        SDL_GameControllerButton sdl;
        PadButton pad;
    };
    for (const ButtonCase& c : {ButtonCase{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                                ButtonCase{SDL_CONTROLLER_BUTTON_B, PadButton::B},
                                ButtonCase{SDL_CONTROLLER_BUTTON_X, PadButton::X},
                                ButtonCase{SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
                                ButtonCase{SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                                ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft}}) {
        SDL_JoystickSetVirtualButton(stick, c.sdl, 1);
        Pump();
        EXPECT_TRUE(Gamepad::GetButtonDown(c.pad)) << engine::PadButtonName(c.pad);
        SDL_JoystickSetVirtualButton(stick, c.sdl, 0);
        Pump();
        EXPECT_FALSE(Gamepad::GetButton(c.pad)) << engine::PadButtonName(c.pad);
    }

    // The stick, pushed right past the dead zone.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Pump();
    EXPECT_TRUE(Gamepad::GetButtonDown(PadButton::DpadRight));

    Gamepad::Rumble(0.5f, 0.1f);
    ASSERT_EQ(motor.strengths.size(), 1u);
    EXPECT_NEAR(motor.strengths[0], 0x7FFF, 2);

    SDL_JoystickClose(stick);
    stick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Pump();
    EXPECT_EQ(controllers.count(), 0);
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_FALSE(Gamepad::GetButton(PadButton::DpadRight)) << "the pushed stick went with it";
}

}  // namespace
