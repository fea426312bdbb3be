#pragma once
// One game of Twofold without a scene: the board model, the queue's draws, the milestones, the
// score and the game's counts, driven by commands and reporting one ordered stream of PlayEvents.
// Every command answers with a GameResult: Done, or why it was refused (nothing changed then).
//
// A game goes Setup (dealt, waiting for its start block or for a restored game to resume) ->
// Ready (a shot, or a booster) -> Resolving (blocks moving; the game waits on its clock) -> back to
// Ready, or through Milestone (a popup waits for ConfirmMilestone) or GameOver (a full board: a
// booster continues it, End ends it) -> Ended. The clock is injected: the scene's tween timers keep
// the running game's timings, a ResolvingClock plays a whole game at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "base/numbers/big_number.h"
#include "game_core/board/board_model.h"
#include "game_core/board/column.h"
#include "game_core/milestone_rules.h"
#include "game_core/play_event.h"
#include "game_core/queue/block_generator.h"
#include "game_core/wallet.h"

namespace twofold {

using Slot = Vector2Int;  // a board slot: column 0..4 from the left, row 0..6 from the bottom

enum class GamePhase { Setup, Ready, Resolving, Milestone, GameOver, Ended };

enum class GameResult {
    Done,
    Busy,             // blocks are moving, a popup waits or the queue is not ready yet
    WrongPhase,       // not at this point of a game (a start block during play, a shot after the end)
    ColumnRefused,    // the column's top block holds another value
    NoBlockThere,     // a smash or swap pick on an empty slot (or off the board)
    SameBlock,        // a swap of a block with itself
    NothingToSmash,   // no block on the board
    NothingToSwap,    // fewer than two blocks on the board
    NoBoosterChosen,  // a pick without UseBooster of that kind first
    NotEnoughCoins,   // the wallet refused; nothing was paid
};

// What a game has done so far.
struct GameCounts {
    int shots = 0;
    int merges = 0;
    int smashes = 0;
    int swaps = 0;
    int coinsEarned = 0;
    int targetPopups = 0;
    int rangePopups = 0;
    int continues = 0;  // smashes on a full board
};

class Game {
  public:
    static constexpr int kQueueCount = 2;
    // After the last step of a range's clearing, before play resumes.
    static constexpr float kReadyDelaySeconds = 0.1f;
    // A shot's head block leaves the queue; the next may be shot this long after.
    static constexpr float kQueueReadySeconds = 0.21f;
    // A queued block dealt again because the new range cleared it.
    static constexpr float kQueueRenewSeconds = 0.3f;
    // A queued block set by a test tool.
    static constexpr float kQueueSetSeconds = 0.2f;

    // The wallet (asked at each payment: the player's profile may be loaded anew) pays the range's
    // coins, the boosters and a bought start block; none (the simulator): boosters are free and
    // coins are only counted.
    using WalletSource = std::function<Wallet()>;
    Game(BoardClock& clock, const BlockDrawRules& rules, WalletSource wallet = {});
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Everything the game reports, in order. A listener may send commands.
    using Listener = std::function<void(const PlayEvent&)>;
    int Subscribe(Listener listener);
    void Unsubscribe(int token);

    // A game set up from the profile's highest block and score and a restored board (empty for a
    // new game): the draw table follows the highest block and the queue is dealt. Ends any game
    // in progress; its waiting steps do nothing.
    struct Start {
        BigNumber highBlock = BigNumber::two;
        BigNumber score;
        std::vector<std::pair<Slot, BigNumber>> blocks;  // resting blocks of a restored board
        // The queue the player saw when the board was saved, head first: dealt again as it was
        // when it holds kQueueCount block values, else the queue is drawn anew.
        std::vector<BigNumber> queue;
    };
    void Begin(const Start& start);

    // Commands.
    // The start picker's choice (Setup only): its price paid through the wallet, the block
    // becomes the highest block and heads the queue dealt again (none: dealt at random).
    GameResult ChooseStartBlock(BigNumber value, int32_t price = 0);
    // A restored game goes on (Setup only): to Ready, or back to the continue offer when full.
    GameResult Resume();
    GameResult Shoot(Column column);
    // A booster takes the next pick (Ready, or on the continue offer). Refused when it cannot be
    // paid or has nothing to work on. It is paid once its pick has settled the board.
    GameResult UseBooster(BoosterKind kind);
    GameResult CancelBooster();
    GameResult Smash(Slot slot);
    GameResult Swap(Slot a, Slot b);
    // The popup of the milestone reported last is confirmed: the next popup, the clearing below a
    // new range, or play.
    GameResult ConfirmMilestone();
    // The player declines to continue (or leaves a game): Ended.
    GameResult End();
    // The game is put away (back to the menu): no board, no queue, nothing waiting.
    void PutAway();
    // Test tools: every queued block becomes `value`; the developer key's milestones (the state
    // set, the results counted as if merged, their popups shown when play waits for a shot).
    void ReplaceQueue(BigNumber value);
    void DeveloperMilestones(const MilestoneState& state, const std::vector<BigNumber>& results);

    // Reads.
    GamePhase phase() const { return phase_; }
    bool CanShoot(Column column) const;
    bool queueReady() const { return queueReady_; }
    bool onContinueOffer() const { return onOffer_; }
    const BoardModel& board() const { return model_; }
    BoardModel& board() { return model_; }
    const std::deque<BigNumber>& queue() const { return queue_; }
    BigNumber Head() const { return queue_.empty() ? BigNumber::zero : queue_.front(); }
    const BigNumber& score() const { return score_; }
    const BigNumber& highBlock() const { return milestones_.highBlock; }
    const MilestoneState& milestones() const { return milestones_; }
    // The last new highest block was above the target: its popup comes once the board settles.
    bool targetPending() const { return pendingTarget_; }
    const GameCounts& counts() const { return counts_; }

  private:
    void Emit(PlayEvent e);
    void OnBoardEvent(const BoardEvent& e);
    void OnMergeResult(BigNumber value);
    void OnProcessDone();
    // The next pending popup, or play.
    void CheckReady();
    void ClearBelowRange();
    void RebuildDrawTable();
    BigNumber Draw() const { return generator_.RandomByRate(); }
    void DealQueue(std::optional<BigNumber> head);
    void DealQueue(const std::vector<BigNumber>& values);
    // Takes the chosen booster's pick: from here it is used (and paid once the board settles).
    void TakePick();
    void After(float seconds, std::function<void()> step);

    BoardClock* clock_;
    BoardModel model_;
    BlockGenerator generator_;
    WalletSource wallet_;
    std::deque<BigNumber> queue_;
    MilestoneState milestones_;
    BigNumber score_;
    GameCounts counts_;
    GamePhase phase_ = GamePhase::Setup;
    bool queueReady_ = false;
    bool onOffer_ = false;                // the booster in use continues from a full board
    std::optional<BoosterKind> booster_;  // chosen, waiting for its pick
    std::optional<BoosterKind> used_;     // picked, its process not settled yet
    bool pendingTarget_ = false, pendingRange_ = false;
    enum class Popup { None, Target, Range } popup_ = Popup::None;
    uint64_t epoch_ = 0;  // a new game's steps belong to it alone
    std::vector<std::pair<int, Listener>> listeners_;
    int nextToken_ = 1;
};

}  // namespace twofold
