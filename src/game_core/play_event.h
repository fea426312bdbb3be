#pragma once
// What a Game reports, in the order it happens: the board's own events (blocks moving, landing,
// merging, falling, removed; see BoardEvent) and what the game makes of them (the score, the queue,
// the milestones, the coins, the end). The views follow these with tweens, effects and sounds; the
// simulator and tests record or ignore them.
#include <cstdint>

#include "base/numbers/big_number.h"
#include "game_core/board/board_event.h"
#include "game_core/board/column.h"

namespace twofold {

struct PlayEvent {
    enum class Kind {
        Board,            // a board event, in `board`
        Shot,             // the head block `value` (the model's `block`) goes into `column`
        QueueDealt,       // the queue was dealt anew (a game's start, a start block)
        QueueAdvanced,    // the head left; `value` was dealt at the queue's end
        QueueRenewed,     // queue entry `index` was dealt again as `value` (below the new range)
        ScoreChanged,     // the score is now `value`
        HighBlockRaised,  // the highest block is now `value`
        TargetReached,    // the target popup is due; waits for ConfirmMilestone
        RangeRaised,      // the new-range popup is due (`value` the new highest block); waits for
                          // ConfirmMilestone, which clears the blocks below the range
        CoinsEarned,      // `count` coins for a range rise
        BoosterUsed,      // a smash or swap took its pick (`count` is the BoosterKind)
        Ready,            // everything has settled: the next shot may come
        GameOver,         // a process left the top row full: continue (a smash) or end
        Ended,            // the game is over for good
    };
    Kind kind;
    BoardEvent board{BoardEvent::Kind::ProcessDone};
    BigNumber value;
    Column column{0};
    BlockId block = 0;
    int32_t index = 0;
    int32_t count = 0;
};

}  // namespace twofold
