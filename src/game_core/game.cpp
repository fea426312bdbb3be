/*
 * Turns player commands into changes of the board, the queue and the phase, and reports them to
 * the listeners. A shot or booster pick sets the phase to Resolving before it starts the model.
 * The model's events come back through OnBoardEvent, where merge results feed milestones, score
 * and coins. Its ProcessDone then picks the next phase: game over, a milestone popup or Ready.
 * Game's own delays run through After, tied to the epoch in which they were started.
 */
#include "game_core/game.h"

#include <algorithm>
#include <utility>

#include "base/numbers/number_checks.h"
#include "engine/log/expect.h"

namespace twofold {

Game::Game(BoardClock& clock, const BlockDrawRules& rules, WalletSource wallet)
    : clock_(&clock), model_(clock), wallet_(std::move(wallet)) {
    // Set before anything is drawn or merged: the draws and OnMergeResult both read the rules from
    // the generator.
    generator_.rules = rules;
    model_.onEvent = [this](const BoardEvent& e) { OnBoardEvent(e); };
}

// Tokens count up from 1 and are not handed out again after Unsubscribe, so an old token cannot
// remove a newer listener.
int Game::Subscribe(Listener listener) {
    const int token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void Game::Unsubscribe(int token) {
    for (auto& [t, listener] : listeners_)
        if (t == token) listener = nullptr;
    std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
}

void Game::Emit(PlayEvent e) {
    // By index: a listener may subscribe another while the event goes round.
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].second) listeners_[i].second(e);
}

// A wait of zero or less runs the step inside this call, so callers must have their state in order
// first. Otherwise the step keeps the epoch of its start: Begin, PutAway and End raise epoch_, and
// a step started under epoch 3 does nothing once it is 4.
void Game::After(float seconds, std::function<void()> step) {
    if (seconds <= 0) {
        step();
        return;
    }
    clock_->After(seconds, [this, epoch = epoch_, step = std::move(step)] {
        if (epoch == epoch_) step();
    });
}

// ---------------------------------------------------------------- set-up

void Game::RebuildDrawTable() {
    generator_.CalculateRateValue(milestones_.highBlock, milestones_.minBlockQueue,
                                  milestones_.maxBlockQueue);
}

// The head, if given, takes the first place and draws fill up to kQueueCount: one draw with a
// head, two without. The draw table must be up to date by then.
void Game::DealQueue(std::optional<BigNumber> head) {
    std::vector<BigNumber> values;
    if (head) values.push_back(*head);
    while (static_cast<int>(values.size()) < kQueueCount) values.push_back(Draw());
    DealQueue(values);
}

// `values` must not be empty, as the front is read for the event. The callers pass kQueueCount
// values.
void Game::DealQueue(const std::vector<BigNumber>& values) {
    queue_.assign(values.begin(), values.end());
    queueReady_ = true;
    PlayEvent e{PlayEvent::Kind::QueueDealt};
    e.value = queue_.front();
    Emit(e);
}

// The epoch goes up first, so steps of the previous game cannot touch the new one. The draw table
// is rebuilt from the new milestones before the queue is dealt. The game stays in Setup until
// ChooseStartBlock or Resume.
void Game::Begin(const Start& start) {
    ++epoch_;
    model_.Clear();
    counts_ = {};
    score_ = start.score;
    milestones_ = {start.highBlock, {}, {}};
    pendingTarget_ = pendingRange_ = false;
    popup_ = Popup::None;
    booster_.reset();
    used_.reset();
    onOffer_ = false;
    RebuildDrawTable();
    // InGrid is tested before At. Of two entries for the same slot the first is placed and the
    // second is skipped.
    for (const auto& [slot, value] : start.blocks)
        if (TWOFOLD_EXPECT(BoardModel::InGrid(slot) && !model_.At(slot), "a restored block on a free slot"))
            model_.Place(slot, value);
    phase_ = GamePhase::Setup;
    // A saved queue counts only together with restored blocks. With an empty board, a wrong length
    // or a single value that is no block value, the whole queue is drawn anew.
    const bool savedQueue = !start.blocks.empty() && static_cast<int>(start.queue.size()) == kQueueCount &&
                            std::all_of(start.queue.begin(), start.queue.end(),
                                        [](const BigNumber& v) { return IsBlockValue(v); });
    if (savedQueue)
        DealQueue(start.queue);
    else
        DealQueue(std::nullopt);
}

GameResult Game::ChooseStartBlock(BigNumber value, int32_t price) {
    if (phase_ != GamePhase::Setup) return GameResult::WrongPhase;
    // Paid before anything changes, so a refusal leaves the highest block and the queue as they
    // were. The phase test above keeps a second call during play from paying again.
    if (wallet_ && !wallet_().BuyStartBlock(price).ok()) return GameResult::NotEnoughCoins;
    milestones_.highBlock = value;
    RebuildDrawTable();
    // No block (a profile that could not be read has none): the queue is dealt at random.
    DealQueue(value > BigNumber::zero ? std::optional<BigNumber>(value) : std::nullopt);
    phase_ = GamePhase::Ready;
    Emit({PlayEvent::Kind::Ready});
    return GameResult::Done;
}

GameResult Game::Resume() {
    if (phase_ != GamePhase::Setup) return GameResult::WrongPhase;
    if (model_.IsFullBoard()) {
        phase_ = GamePhase::GameOver;
        Emit({PlayEvent::Kind::GameOver});
    } else {
        phase_ = GamePhase::Ready;
        Emit({PlayEvent::Kind::Ready});
    }
    return GameResult::Done;
}

// ---------------------------------------------------------------- shots

bool Game::CanShoot(Column column) const {
    // The same conditions as in Shoot, without its reasons for refusing; keep the two in step.
    return phase_ == GamePhase::Ready && queueReady_ && !booster_ &&
           model_.CheckTopMatchValue(column, Head());
}

// The refusals come before the queue is touched, so a refused shot costs no block. Phase and
// queueReady_ change before the first event: a listener that answers it with another shot gets
// Busy.
GameResult Game::Shoot(Column column) {
    if (phase_ == GamePhase::Setup || phase_ == GamePhase::GameOver || phase_ == GamePhase::Ended)
        return GameResult::WrongPhase;
    if (phase_ != GamePhase::Ready || !queueReady_ || booster_) return GameResult::Busy;
    if (!model_.CheckTopMatchValue(column, Head())) return GameResult::ColumnRefused;
    const BigNumber value = queue_.front();
    queue_.pop_front();
    queue_.push_back(Draw());
    ++counts_.shots;
    phase_ = GamePhase::Resolving;
    queueReady_ = false;
    PlayEvent advanced{PlayEvent::Kind::QueueAdvanced};
    advanced.value = queue_.back();
    Emit(advanced);
    // This wait runs beside the board's process. If the board settles first, the phase is Ready
    // but shots are still Busy until the 0.21 s are over.
    After(kQueueReadySeconds, [this] { queueReady_ = true; });
    const BlockId id = model_.NewBlock(value);
    PlayEvent shot{PlayEvent::Kind::Shot};
    shot.value = value;
    shot.column = column;
    shot.block = id;
    // Reported before the model moves the block, so listeners know its id before the board's
    // events about it arrive.
    Emit(shot);
    // Comes last because a clock that resolves at once can bring ProcessDone back within this
    // call.
    model_.Shoot(id, column);
    return GameResult::Done;
}

// ---------------------------------------------------------------- boosters

GameResult Game::UseBooster(BoosterKind kind) {
    if (phase_ != GamePhase::Ready && phase_ != GamePhase::GameOver) return GameResult::WrongPhase;
    if (booster_) return GameResult::Busy;
    // Only asks whether the booster can be paid; the charge comes in OnProcessDone.
    if (wallet_ && !wallet_().CanUseBooster(kind)) return GameResult::NotEnoughCoins;
    const int blocks = model_.GetCellCount();
    if (kind == BoosterKind::Smash && blocks == 0) return GameResult::NothingToSmash;
    if (kind == BoosterKind::Swap && blocks < 2) return GameResult::NothingToSwap;
    booster_ = kind;
    // The phase stays GameOver until the pick, so cancelling leaves the player on the continue
    // offer.
    onOffer_ = phase_ == GamePhase::GameOver;
    return GameResult::Done;
}

GameResult Game::CancelBooster() {
    if (!booster_) return GameResult::NoBoosterChosen;
    booster_.reset();
    onOffer_ = false;
    return GameResult::Done;
}

// Needs a chosen booster, which Smash and Swap have checked. It must run before the model starts,
// since OnProcessDone ignores a process outside Resolving and reads used_ to know what to charge.
void Game::TakePick() {
    const BoosterKind kind = *booster_;
    if (kind == BoosterKind::Smash) ++counts_.smashes;
    if (kind == BoosterKind::Swap) ++counts_.swaps;
    if (onOffer_) ++counts_.continues;
    // Used from here: a second pick is not taken, and a cancel comes too late.
    used_ = kind;
    booster_.reset();
    onOffer_ = false;
    phase_ = GamePhase::Resolving;
}

// A refused pick leaves the booster chosen, so the player can pick another slot. An empty booster_
// also compares unequal to Smash and is refused by the first test.
GameResult Game::Smash(Slot slot) {
    if (booster_ != BoosterKind::Smash) return GameResult::NoBoosterChosen;
    if (!model_.At(slot)) return GameResult::NoBlockThere;
    if (!model_.isBoardReady()) return GameResult::Busy;
    TakePick();
    model_.BreakCell(slot.x, slot.y);
    return GameResult::Done;
}

GameResult Game::Swap(Slot a, Slot b) {
    if (booster_ != BoosterKind::Swap) return GameResult::NoBoosterChosen;
    if (!model_.At(a) || !model_.At(b)) return GameResult::NoBlockThere;
    if (a == b) return GameResult::SameBlock;
    if (!model_.isBoardReady()) return GameResult::Busy;
    TakePick();
    model_.Swap(model_.At(a), model_.At(b));
    return GameResult::Done;
}

// ---------------------------------------------------------------- what the board reports

void Game::OnBoardEvent(const BoardEvent& e) {
    // Forwarded before the game reacts, so listeners get the board event ahead of the score,
    // milestone or phase events that follow from it.
    if (!listeners_.empty()) {  // the simulator plays many games with nobody listening
        PlayEvent forwarded{PlayEvent::Kind::Board};
        forwarded.board = e;
        Emit(forwarded);
    }
    switch (e.kind) {
        case BoardEvent::Kind::Merged:
            ++counts_.merges;
            break;
        case BoardEvent::Kind::Created:
            OnMergeResult(e.value);
            break;
        case BoardEvent::Kind::ProcessDone:
            OnProcessDone();
            break;
        default:
            break;
    }
}

void Game::OnMergeResult(BigNumber value) {
    const MilestoneChange c = MilestoneRules::OnMergeResult(generator_.rules, milestones_, value);
    if (c.newHigh) {
        // Assigned, not accumulated: a later new high in the same chain that is not above the
        // target takes the popup back. pendingRange_ in contrast stays set until its popup is
        // shown, so two new ranges in one chain pay coins twice but show one popup.
        pendingTarget_ = c.newTarget;
        PlayEvent raised{PlayEvent::Kind::HighBlockRaised};
        raised.value = value;
        Emit(raised);
        if (c.newRange) {
            pendingRange_ = true;
            PlayEvent range{PlayEvent::Kind::NewRange};
            range.value = value;
            Emit(range);
            const int32_t coins = generator_.rules.rangeCoins;
            counts_.coinsEarned += coins;
            if (wallet_) wallet_().Earn(coins, "a new block range");
            PlayEvent paid{PlayEvent::Kind::CoinsEarned};
            paid.count = coins;
            Emit(paid);
        }
    }
    // Each merge result counts in full, new high or not: a chain that creates 4 and then 8 adds
    // 12.
    score_ = score_ + value;
    PlayEvent scored{PlayEvent::Kind::ScoreChanged};
    scored.value = score_;
    scored.points = value;
    Emit(scored);
}

void Game::OnProcessDone() {
    if (phase_ != GamePhase::Resolving) return;  // a process of a test tool, outside the game's flow
    // Emptied as it is read, so one pick is charged at most once.
    const std::optional<BoosterKind> used = std::exchange(used_, std::nullopt);
    // A board still full after a booster, as a swap may leave it, returns to GameOver with no
    // charge and no BoosterUsed. Pending popups stay pending until a later process reaches
    // CheckReady.
    if (model_.IsFullBoard()) {
        phase_ = GamePhase::GameOver;
        Emit({PlayEvent::Kind::GameOver});
        return;
    }
    if (used) {
        // Checked when it was chosen and nothing spends meanwhile: the player has had it anyway.
        if (wallet_) (void)wallet_().UseOrBuyBooster(*used);
        PlayEvent e{PlayEvent::Kind::BoosterUsed};
        e.count = static_cast<int32_t>(*used);
        Emit(e);
    }
    CheckReady();
}

// Shows one popup per call and clears its flag before reporting it. With both pending, the first
// call shows the target's, and ConfirmMilestone calls again for the range's.
void Game::CheckReady() {
    // The target popup first, then the new range's.
    for (bool* pending : {&pendingTarget_, &pendingRange_}) {
        if (!*pending) continue;
        *pending = false;
        const bool target = pending == &pendingTarget_;
        ++(target ? counts_.targetPopups : counts_.rangePopups);
        popup_ = target ? Popup::Target : Popup::Range;
        phase_ = GamePhase::Milestone;
        PlayEvent e{target ? PlayEvent::Kind::TargetPopup : PlayEvent::Kind::RangePopup};
        e.value = milestones_.highBlock;
        Emit(e);
        return;
    }
    popup_ = Popup::None;
    phase_ = GamePhase::Ready;
    Emit({PlayEvent::Kind::Ready});
}

GameResult Game::ConfirmMilestone() {
    if (phase_ != GamePhase::Milestone) return GameResult::WrongPhase;
    const Popup confirmed = popup_;
    // Reset before CheckReady, which may set popup_ to the next one.
    popup_ = Popup::None;
    if (confirmed == Popup::Range) {
        // Needed for the clearing's falls: OnProcessDone would ignore their end in the Milestone
        // phase.
        phase_ = GamePhase::Resolving;
        ClearBelowRange();
    } else {
        CheckReady();
    }
    return GameResult::Done;
}

void Game::ClearBelowRange() {
    // Comes first, so the queue's replacements below are drawn from the new table.
    RebuildDrawTable();
    const BigNumber upTo = MilestoneRules::ClearedUpTo(milestones_.minBlockQueue);
    float wait = model_.BreakAllCell(upTo);
    for (size_t i = 0; i < queue_.size(); ++i) {
        if (!(queue_[i] <= upTo)) continue;
        queue_[i] = Draw();
        wait = std::max(wait, kQueueRenewSeconds);
        PlayEvent e{PlayEvent::Kind::QueueRenewed};
        e.index = static_cast<int32_t>(i);
        e.value = queue_[i];
        e.seconds = kQueueRenewSeconds;
        Emit(e);
    }
    // Blocks were cleared (or dealt again): they fall once that is done; else play goes on.
    After(std::max(wait, kReadyDelaySeconds), [this, wait] {
        // Tests the captured wait, not the longer of the two. If nothing was broken or dealt again
        // and wait is 0, CheckReady follows after 0.1 s. One renewed queue block makes it at least
        // 0.3, so DropAll runs and its ProcessDone leads to CheckReady.
        if (wait > kReadyDelaySeconds)
            model_.DropAll();
        else
            CheckReady();
    });
}

void Game::ReplaceQueue(BigNumber value) {
    for (size_t i = 0; i < queue_.size(); ++i) {
        queue_[i] = value;
        PlayEvent e{PlayEvent::Kind::QueueRenewed};
        e.index = static_cast<int32_t>(i);
        e.value = value;
        e.seconds = kQueueSetSeconds;
        Emit(e);
    }
}

// The state is set first, so the results are measured against it. They add score and coins like
// real merges, the wallet's included. Outside Ready their popups wait for the next CheckReady.
void Game::DeveloperMilestones(const MilestoneState& state, const std::vector<BigNumber>& results) {
    milestones_ = state;
    for (const BigNumber& value : results) OnMergeResult(value);
    if (phase_ == GamePhase::Ready) CheckReady();
}

// Unlike End, it empties the board and the queue and reports no event.
void Game::PutAway() {
    ++epoch_;
    model_.Clear();
    queue_.clear();
    booster_.reset();
    used_.reset();
    popup_ = Popup::None;
    phase_ = GamePhase::Ended;
}

GameResult Game::End() {
    if (phase_ == GamePhase::Ended) return GameResult::WrongPhase;
    // Stops the game's waiting steps only. The board and queue stay readable, and a process the
    // model still finishes no longer changes the phase, as it is not Resolving.
    ++epoch_;
    booster_.reset();
    used_.reset();
    phase_ = GamePhase::Ended;
    Emit({PlayEvent::Kind::Ended});
    return GameResult::Done;
}

}  // namespace twofold
