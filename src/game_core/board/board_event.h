#pragma once
// What the board model reports while a process runs, in the order it happens. The view follows
// these with its tweens, effects and sounds; a simulator or a test can simply record them.
#include <cstdint>

#include "base/numbers/big_number.h"
#include "game_core/board/vector2_int.h"

namespace twofold {

using BlockId = uint64_t;  // 0 is no block

struct BoardEvent {
    enum class Kind {
        Moved,         // block goes from slot `from` to slot `to` in a straight line over `seconds`;
                       // `stored` is false when the slot held a different block (an error)
        InPlaceMerge,  // block arrives on an equal resting block `other`: block doubles to `value`,
                       // `other` is gone; no animation, no score
        MergeStarted,  // block is a merge result and now holds `value`
        Absorbed,      // block is absorbed into `other` (the result), turned by `angle` degrees
        Merged,        // block's absorption is counted (after its merge step was scheduled)
        MergesEnded,   // the last merge step of a pass has ended; the falls follow
        Created,       // the merge result `block` with its new `value` is complete
        Combo,         // one more merge in this process: the count is `count`
        ComboSound,    // a pass merged something; `count` merges so far
        Placement,     // the process ends without any merge
        ComboReset,    // the merge count is back at 0
        BreakStarted,  // block swells before it is destroyed, over `seconds`
        Removed,       // block is destroyed (smashed or cleared as too low)
        SwapStarted,   // block and `other` leave their slots for each other's
        Swapped,       // the two swapped blocks have started to move
        ProcessDone,   // the process has settled
    };
    Kind kind;
    BlockId block = 0;
    BlockId other = 0;
    Vector2Int from;
    Vector2Int to;
    float seconds = 0;
    float angle = 0;
    BigNumber value;
    int32_t count = 0;
    bool stored = true;
};

}  // namespace twofold
