/*
 * Decides what a merge result changes: a result at or below the highest block leaves the state
 * alone, a higher one updates it in place and the returned change tells callers what rose.
 */
#include "game_core/milestone_rules.h"

namespace twofold {

MilestoneChange MilestoneRules::OnMergeResult(const BlockDrawRules& rules, MilestoneState& state,
                                              BigNumber value) {
    MilestoneChange c;
    if (!(value > state.highBlock)) return c;
    c.newHigh = true;
    state.highBlock = value;
    c.newTarget = ReachesTarget(rules, value);
    BigNumber min, max;
    rules.CalculateMinMaxBlockValue(value, min, max);
    // Each bound is stored only when it rises, so a lower computed range never pulls the state
    // down.
    if (max > state.maxBlockQueue) {
        state.maxBlockQueue = max;
        c.maxRise = max;
    }
    if (min > state.minBlockQueue) {
        state.minBlockQueue = min;
        c.minRise = min;
    }
    c.newRange = c.maxRise > BigNumber::zero || c.minRise > BigNumber::zero;
    return c;
}

}  // namespace twofold
