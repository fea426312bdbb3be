#pragma once
// The commands every scenario script has: wait, tap, press, key, focus, pause, quit, screenshot.
#include <string_view>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/scene.h"

namespace twofold::app {

void RegisterBuiltinCommands();

// The button `press NAME` clicks: one whose object has that name, active, visible (not faded out),
// interactable and not covered at its centre (a tap there would reach it); the top-most in drawing
// order when there are several. Null when none. Buttons outside every canvas count last.
engine::Button* FindButtonToPress(const engine::Scene& scene, std::string_view name);

// Every button a tap could press right now (on a canvas, active, visible, interactable, not
// covered), in drawing order: what keyboard focus moves over.
std::vector<engine::Button*> PressableButtons(const engine::Scene& scene);

}  // namespace twofold::app
