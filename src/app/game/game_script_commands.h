#pragma once
// Scenario-script commands that play the game: shoot, tap-slot, until, autoplay, place, set-block,
// queue and dump (the game's state as JSON).
#include <nlohmann/json.hpp>
#include <optional>

#include "app/script/script_line.h"
#include "base/numbers/big_number.h"
#include "engine/core/scene.h"

namespace twofold::app {

void RegisterGameScriptCommands();

// The arguments of the board edits as the commands read them: `place` and `set-block` take
// X Y VALUE (a slot of the grid, a block value), `queue` takes VALUE. A replay checks its recorded
// edits with these before its game starts.
struct SlotEditArgs {
    int x = 0, y = 0;
    BigNumber value;
};
std::optional<SlotEditArgs> ReadSlotEditArgs(const ScriptArgs& args);
std::optional<BigNumber> ReadQueueArgs(const ScriptArgs& args);

// The state dump: game states, board, queue, score, range, profile, screens, buttons, dialog,
// sounds played since the previous dump, stored preferences.
nlohmann::json DumpGameState(engine::Scene& scene);

}  // namespace twofold::app
