#pragma once
// The buzzes of play, from the game's own events: a light one when a merge chain reaches three
// merges, a medium one for a new highest block, a heavy one when the board fills and the game is
// lost. The vibration manager lets them through only with vibration on; they change nothing in
// the game, and the simulator, which plays without a controller, has none.
#include "game_core/play_event.h"

namespace twofold {

class PlayHaptics {
  public:
    static constexpr int kChainLength = 3;  // merges in one process that are felt

    void OnEvent(const PlayEvent& e) const;
};

}  // namespace twofold
