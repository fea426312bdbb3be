#pragma once
// The script lines a replay file may hand the game: only the direct edits a recording notes
// (`place`, `set-block`, `queue`, `admin`, `ad`), one command a record, with arguments of the shape
// the live command takes. A replay comes from outside: a line that writes files (`dump`,
// `screenshot`), ends the process (`quit`) or holds more than one command never runs.
#include <optional>
#include <string>

#include "replay/replay_file.h"

namespace twofold::app {

// Why the recorded line may not run, or nothing when it may.
std::optional<std::string> ReplayToolRefusal(const std::string& line);
// The first recorded line of `replay` that may not run, named for the player; nothing when all may.
std::optional<std::string> ReplayToolsRefusal(const replay::ReplayFile& replay);

}  // namespace twofold::app
