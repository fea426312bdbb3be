#pragma once
// Players for the simulator, by skill: random picks any column a shot can go to; greedy the
// column whose shot merges most (fewest blocks left on a tie, then the leftmost); lookahead adds
// the best merge of the next queued block after each candidate shot.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gameplay/simulation/simulated_game.h"

namespace twofold {

class Bot {
  public:
    virtual ~Bot() = default;
    // A column the head block can go to; -1 when there is none.
    virtual int Choose(const SimulatedGame& game) = 0;

    static std::vector<std::string> Names() { return {"random", "greedy", "lookahead"}; }
    // The named bot; its own choices are seeded from the game's seed. Null for an unknown name.
    static std::unique_ptr<Bot> Make(const std::string& name, uint64_t seed);
};

// A shot of `value` into `column` of a copy of `from`, resolved at once.
struct TrialShot {
    ResolvingClock clock;
    BoardModel board{clock};
    int merges = 0;
    TrialShot(const BoardModel& from, int column, BigNumber value);
};

}  // namespace twofold
