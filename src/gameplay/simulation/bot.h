#pragma once
// Players for the simulator, by skill: random picks any column a shot can go to; greedy the
// column whose shot merges most (fewest blocks left on a tie, then the leftmost); lookahead adds
// the best merge of the next queued block after each candidate shot.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game_core/board/board_clock.h"
#include "game_core/board/board_model.h"
#include "game_core/game.h"

namespace twofold {

class Bot {
  public:
    virtual ~Bot() = default;
    // A column the head block can go to; none when there is none.
    virtual std::optional<Column> Choose(const Game& game) = 0;

    static std::vector<std::string> Names() { return {"random", "greedy", "lookahead"}; }
    // The named bot; its own choices are seeded from the game's seed. Null for an unknown name.
    static std::unique_ptr<Bot> Make(const std::string& name, uint64_t seed);
};

// A shot of `value` into `column` of a copy of `from`, resolved at once. One trial is used for
// shot after shot, so its board's storage is allocated once.
struct TrialShot {
    ResolvingClock clock;
    BoardModel board{clock};
    int merges = 0;
    TrialShot();
    TrialShot(const TrialShot&) = delete;
    TrialShot& operator=(const TrialShot&) = delete;
    void Run(const BoardModel& from, Column column, BigNumber value);
};

}  // namespace twofold
