/*
 * Compares one merge result with the recorded highest block and dealt range, raises what it
 * exceeds and returns the changes. The state only goes up here, so the same value given twice
 * reports nothing the second time.
 */
#include "gameplay/controller/milestone_rules.h"

#include "gameplay/queue/block_generator.h"

namespace twofold {

namespace {
const BigNumber kTargetThreshold(256, 0);
}  // namespace

MilestoneChange MilestoneRules::OnMergeResult(MilestoneState& state, BigNumber value) {
    MilestoneChange c;
    if (!(value > state.highBlock)) return c;
    c.newHigh = true;
    state.highBlock = value;
    c.newTarget = value > kTargetThreshold;
    BigNumber min, max;
    BlockGenerator::CalculateMinMaxBlockValue(value, min, max);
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
