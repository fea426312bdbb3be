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
        QueueRenewed,     // queue entry `index` is now `value` (dealt again below a new range, or
                          // set by a test tool), shown over `seconds`
        HighBlockRaised,  // the merge result `value` is the new highest block
        NewRange,         // ... and the dealt range rose with it; its coins follow
        CoinsEarned,      // `count` coins for a range rise
        ScoreChanged,     // the merge result `points` (the model's `block`) made the score `value`
        TargetPopup,      // the target popup is due; waits for ConfirmMilestone
        RangePopup,       // the new-range popup is due; waits for ConfirmMilestone, which clears
                          // the blocks below the range
        BoosterUsed,      // a picked smash or swap (`count`, a BoosterKind) has settled and is paid
        Ready,            // everything has settled: the next shot may come
        GameOver,         // a process left the top row full: continue (a smash) or end
        Ended,            // the game is over for good
    };
    Kind kind;
    BoardEvent board{BoardEvent::Kind::ProcessDone};
    BigNumber value;
    BigNumber points;
    Column column{0};
    BlockId block = 0;
    int32_t index = 0;
    int32_t count = 0;
    float seconds = 0;
};

}  // namespace twofold
