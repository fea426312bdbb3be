/*
 * Turns SDL controller events into engine input events and keeps the map of open controllers that
 * rumble is sent to. Open starts the subsystem and registers the rumble callback; HandleEvent then
 * updates the map as devices come and go, and queues at most one engine event per call. SDL's
 * instance id is both the map key and the pointerId, which keeps the input of several controllers
 * apart.
 */
#include "platform/sdl/sdl_controllers.h"

#include <string>

#include "engine/input/gamepad.h"
#include "engine/log/log.h"

namespace platform {
namespace {

// Buttons the engine has no name for, such as the shoulder buttons, become None, and HandleEvent
// then queues nothing for them.
engine::PadButton MapButton(Uint8 button) {
    using engine::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return PadButton::None;
    }
}

}  // namespace

// The rumbler captures this and walks open_, so it is withdrawn before the map's controllers are
// closed. They in turn are closed while the subsystem is still running, and it is quit only if
// Open started it.
SdlControllers::~SdlControllers() {
    engine::Gamepad::SetRumbler(nullptr);
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlControllers::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Debug::LogWarning(std::string("No game controller support: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    engine::Gamepad::SetRumbler([this](float strength, int ms) { Rumble(strength, ms); });
    return true;
}

// True means the event belonged to a controller, even if nothing was queued, as with an unmapped
// button or a repeated device. With null events the map is still kept up to date but the input is
// dropped.
bool SdlControllers::HandleEvent(const SDL_Event& e, engine::EventSystem* events) {
    using K = engine::InputEvent::Kind;
    engine::InputEvent out;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; everything after speaks of the instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            if (!controller) {
                engine::Debug::LogWarning(std::string("A game controller could not be opened: ") +
                                          SDL_GetError());
                return true;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts the openings of a device, so closing the second one leaves the controller
            // in the map usable.
            if (open_.count(id)) {
                SDL_GameControllerClose(controller);  // reported twice (present at start)
                return true;
            }
            open_[id] = controller;
            const char* name = SDL_GameControllerName(controller);
            engine::Debug::Log(std::string("Game controller connected: ") + (name ? name : "unnamed"));
            out.kind = K::PadAdded;
            out.pointerId = id;
            out.padName = name ? name : "";
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = open_.find(e.cdevice.which);
            // A controller that failed to open has no entry. Its removal is passed over, so the
            // engine gets no PadRemoved without an earlier PadAdded.
            if (it == open_.end()) return true;
            SDL_GameControllerClose(it->second);
            open_.erase(it);
            out.kind = K::PadRemoved;
            out.pointerId = e.cdevice.which;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? K::PadButtonDown : K::PadButtonUp;
            out.pointerId = e.cbutton.which;
            out.padButton = MapButton(e.cbutton.button);
            if (out.padButton == engine::PadButton::None) return true;
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Right stick and trigger movement is taken here but not passed on.
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return true;
            out.kind = K::PadAxisMoved;
            out.pointerId = e.caxis.which;
            out.padAxis =
                e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? engine::PadAxis::LeftX : engine::PadAxis::LeftY;
            // SDL's range is -32768 to 32767, so full right is exactly 1, 16384 is about 0.5, and
            // full left lands a hair beyond -1. No dead zone is applied here.
            out.axisValue = static_cast<float>(e.caxis.value) / 32767.0f;
            break;
        default:
            return false;
    }
    if (events) events->Enqueue(out);
    return true;
}

void SdlControllers::Rumble(float strength, int milliseconds) {
    // strength has to lie in 0..1 for the product to fit 16 bits: 0.5 gives 32767. Both motors get
    // this level.
    const auto level = static_cast<Uint16>(strength * 0xFFFF);
    for (auto& [id, controller] : open_)
        SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(milliseconds));
}

}  // namespace platform
