#pragma once
// Scenario-script commands that play the game: shoot, tap-slot, until, autoplay, place, set-block,
// queue and dump (the game's state as JSON).
#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace twofold::app {

void RegisterGameScriptCommands();

// The state dump: game states, board, queue, score, range, profile, screens, buttons, dialog,
// sounds played since the previous dump, stored preferences.
nlohmann::json DumpGameState(engine::Scene& scene);

}  // namespace twofold::app
