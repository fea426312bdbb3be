#pragma once
// What a merge result does to a game's milestones, with no popup, sound, ad or save: the highest
// block, the target flag and the rise of the dealt range. The running game's MilestoneFlow and the
// simulator both decide through here, with the thresholds of config/block_draw.json.
#include <cstdint>

#include "base/numbers/big_number.h"
#include "game_core/queue/block_draw_rules.h"

namespace twofold {

struct MilestoneState {
    BigNumber highBlock;
    BigNumber minBlockQueue;
    BigNumber maxBlockQueue;
};

struct MilestoneChange {
    bool newHigh = false;        // the result is above the highest block
    bool newTarget = false;      // ... and above the target threshold: the target popup follows
    bool newRange = false;       // the range rose: coins, and the new-range popup follows
    BigNumber minRise, maxRise;  // the new range bounds; zero where a bound did not rise
};

class MilestoneRules {
  public:
    static MilestoneChange OnMergeResult(const BlockDrawRules& rules, MilestoneState& state, BigNumber value);
    // A highest block of this value has reached a target: the target popup is about it.
    static bool ReachesTarget(const BlockDrawRules& rules, BigNumber value) {
        return value > BigNumber(rules.targetAbove, 0).compressed();
    }
    // The new-range confirm clears every block up to this value, on the board and in the queue.
    static BigNumber ClearedUpTo(BigNumber minBlockQueue) { return minBlockQueue / 2; }
};

}  // namespace twofold
