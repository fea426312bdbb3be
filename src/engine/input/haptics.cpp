/*
 * Passes one impact to the controllers, then to a vibrator callback kept in a function-local
 * static.
 */
#include "engine/input/haptics.h"

#include <cmath>
#include <utility>

#include "engine/input/gamepad.h"

namespace engine {

namespace {
std::function<void(int)>& Vibrator() {
    static std::function<void(int)> vibrator;
    return vibrator;
}
}  // namespace

void Haptics::Impact(float strength, float seconds) {
    Gamepad::Rumble(strength, seconds);
    // Skipped while no callback is set; 0.05 seconds becomes 50 milliseconds, rounded to nearest.
    if (const auto& vibrate = Vibrator()) vibrate(static_cast<int>(std::lround(seconds * 1000)));
}

void Haptics::SetVibrator(std::function<void(int)> vibrator) {
    Vibrator() = std::move(vibrator);
}

void Haptics::Reset() {
    Vibrator() = nullptr;
}

}  // namespace engine
