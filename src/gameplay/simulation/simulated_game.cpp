#include "gameplay/simulation/simulated_game.h"

#include <algorithm>

#include "gameplay/queue/cell_queue_controller.h"

namespace twofold {

namespace {
constexpr float kReadyDelaySeconds = 0.1f;  // the controller's pause before resuming play
constexpr float kRenewSeconds = 0.3f;       // a queued block renewed by the range's clearing
}  // namespace

SimulatedGame::SimulatedGame(uint64_t seed, const BlockDrawRules& rules) {
    BlockRandom::SetSeed(seed);
    generator_.rules = rules;
    model_.onEvent = [this](const BoardEvent& e) { OnEvent(e); };
    // A new game: the highest block is 2, the queue is dealt, then the start picker's 2 block
    // deals it again with the 2 at its head.
    milestones_.highBlock = BigNumber::two;
    RebuildDrawTable();
    for (int i = 0; i < kQueueCount; ++i) Draw();
    RebuildDrawTable();
    queue_.push_back(BigNumber::two);
    while (static_cast<int>(queue_.size()) < kQueueCount) queue_.push_back(Draw());
}

void SimulatedGame::RebuildDrawTable() {
    generator_.CalculateRateValue(milestones_.highBlock, milestones_.minBlockQueue,
                                  milestones_.maxBlockQueue);
}

bool SimulatedGame::CanShoot(int column) const {
    return !over_ && column >= 0 && column < BoardModel::boardX && model_.CheckTopMatchValue(column, Head());
}

void SimulatedGame::OnEvent(const BoardEvent& e) {
    if (e.kind != BoardEvent::Kind::Created) return;
    const MilestoneChange c = MilestoneRules::OnMergeResult(generator_.rules, milestones_, e.value);
    if (c.newHigh) {
        newTarget_ = c.newTarget;
        if (c.newRange) {
            newRange_ = true;
            coins_ += generator_.rules.rangeCoins;
        }
    }
    score_ = score_ + e.value;
}

double SimulatedGame::Resolve() {
    const double start = clock_.now();
    clock_.RunAll();
    return clock_.now() - start;
}

void SimulatedGame::Shoot(int column) {
    if (!CanShoot(column)) return;
    const BigNumber value = queue_.front();
    queue_.pop_front();
    queue_.push_back(Draw());
    ++shots_;
    model_.Shoot(model_.NewBlock(value), column);
    seconds_ += std::max(Resolve(), static_cast<double>(CellQueueController::kReadySeconds));
    Settle();
}

void SimulatedGame::Settle() {
    while (true) {
        if (model_.IsFullBoard()) {
            over_ = true;
            return;
        }
        // The target popup is confirmed and passes on to the new-range popup, if any.
        if (newTarget_) ++targetPopups_;
        newTarget_ = false;
        if (!newRange_) return;
        newRange_ = false;
        ++rangePopups_;
        RebuildDrawTable();
        const BigNumber upTo = MilestoneRules::ClearedUpTo(milestones_.minBlockQueue);
        float wait = model_.BreakAllCell(upTo);
        for (BigNumber& v : queue_)
            if (v <= upTo) {
                v = Draw();
                wait = std::max(wait, kRenewSeconds);
            }
        Resolve();
        seconds_ += std::max(wait, kReadyDelaySeconds);
        if (wait <= kReadyDelaySeconds) return;
        model_.DropAll();
        seconds_ += Resolve();
    }
}

}  // namespace twofold
