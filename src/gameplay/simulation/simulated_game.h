#pragma once
// One game with the game's own rules and no scene: the board model resolved at once, the queue's
// draws from the seeded generator and the milestone rules, as a player who takes the 2 start block,
// confirms every milestone popup, uses no booster and declines the continue offer would play it.
// Game seconds are the time the rules take (merges, falls, the queue's readiness, clearing low
// blocks), not a player's thinking time.
#include <cstdint>
#include <deque>

#include "base/numbers/big_number.h"
#include "game_core/board/board_model.h"
#include "game_core/milestone_rules.h"
#include "game_core/queue/block_generator.h"

namespace twofold {

class SimulatedGame {
  public:
    static constexpr int kQueueCount = 2;

    // Seeds this thread's block generator, as the game does from --seed; plays by the given draw
    // and milestone rules (config/block_draw.json).
    explicit SimulatedGame(uint64_t seed, const BlockDrawRules& rules = BlockDrawRules::Default());
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

    const BoardModel& board() const { return model_; }
    const std::deque<BigNumber>& queue() const { return queue_; }
    BigNumber Head() const { return queue_.front(); }
    bool CanShoot(int column) const;
    bool Over() const { return over_; }

    // The head block into a column (ignored where it cannot go), resolved with everything it
    // sets off, up to the next shot or the end of the game.
    void Shoot(int column);

    int shots() const { return shots_; }
    const BigNumber& score() const { return score_; }
    const BigNumber& highBlock() const { return milestones_.highBlock; }
    const MilestoneState& milestones() const { return milestones_; }
    const BlockDrawRules& rules() const { return generator_.rules; }
    int coinsEarned() const { return coins_; }
    int boostersUsed() const { return 0; }
    double seconds() const { return seconds_; }
    // The milestone popups confirmed so far.
    int targetPopups() const { return targetPopups_; }
    int rangePopups() const { return rangePopups_; }

  private:
    void OnEvent(const BoardEvent& e);
    BigNumber Draw() const { return generator_.RandomByRate(); }
    void RebuildDrawTable();
    double Resolve();  // runs the clock dry; the time it took
    void Settle();     // after a process: game over, or the popups and their clearing

    ResolvingClock clock_;
    BoardModel model_{clock_};
    BlockGenerator generator_;
    std::deque<BigNumber> queue_;
    MilestoneState milestones_;
    bool newTarget_ = false, newRange_ = false;
    BigNumber score_;
    int shots_ = 0;
    int coins_ = 0;
    int targetPopups_ = 0, rangePopups_ = 0;
    double seconds_ = 0;
    bool over_ = false;
};

}  // namespace twofold
