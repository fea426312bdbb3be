#pragma once
// Whether the desktop asks programs for less motion, read once before the scene is built. It is
// the default of the game's reduced-motion setting until the player sets it.
#include <optional>
#include <string_view>

namespace twofold::app {

// TWOFOLD_REDUCED_MOTION in the environment: "1", "true", "yes" or "on" ask for reduced motion,
// "0", "false", "no" or "off" for full motion, anything else (or nothing) says nothing.
std::optional<bool> ReadMotionVariable(std::string_view value);

bool SystemPrefersReducedMotion();

}  // namespace twofold::app
