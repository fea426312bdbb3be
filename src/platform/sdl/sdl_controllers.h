#pragma once
// Game controllers through SDL's game-controller API: opened as they are plugged in (SDL reports
// the ones present at start the same way), closed as they go, their buttons and left stick handed
// to the engine as input events, and the engine's rumble requests sent to every open controller.
#include <SDL.h>

#include <map>

#include "engine/input/event_system.h"

namespace platform {

class SdlControllers {
  public:
    SdlControllers() = default;
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // Starts SDL's controller subsystem; without it (no joystick support) the game runs on.
    bool Open();
    // Takes the controller events (device added/removed, buttons, axes); false for any other.
    bool HandleEvent(const SDL_Event& e, engine::EventSystem* events);
    int count() const { return static_cast<int>(open_.size()); }

  private:
    void Rumble(float strength, int milliseconds);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace platform
