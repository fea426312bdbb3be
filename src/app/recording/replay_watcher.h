#pragma once
// Plays a replay file for the player in a window of its own: the game's own program started
// again with `--replay FILE` (no shell; the file stays as it is), beside the running game, whose
// data folder the replay never touches.
#include <string>

namespace twofold::app {

// False when the program cannot be started.
bool WatchReplayInOwnWindow(const std::string& path);

}  // namespace twofold::app
