// The scene-free game: what each command does in each phase and what it refuses, the order of the
// events a shot reports, the milestones and their coins through the wallet, the continue offer and
// the end. Every game here runs on a resolving clock with no scene.
#include "game_core/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/numbers/number_checks.h"
#include "data/data_asset.h"
#include "data/player_statistics.h"
#include "engine/app/application.h"
#include "engine/log/expect.h"
#include "support/temp_dir.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

BigNumber N(double v) {
    return BigNumber(v, 0).compressed();
}

using Kind = PlayEvent::Kind;

// The fixture drives a real game over a real profile. Member order matters: the game is declared
// after the profile and the clock, so it is destroyed before the two things it works with.
class GameTest : public ::testing::Test {
  protected:
    test_support::TempDir folder{"twofold-game"};
    PlayerStatistics profile;
    ResolvingClock clock;
    // Held by pointer because it can be built only in SetUp, once the profile has been loaded.
    std::unique_ptr<Game> game;
    std::vector<PlayEvent> events;

    void SetUp() override {
        // Set before the profile is loaded, so that what a test saves lands in its own temporary
        // folder.
        engine::Application::SetPersistentDataPath(folder.path().string());
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a profile
        // that did not load.
        ASSERT_TRUE(Kelvor::Data::LoadStoreAssetFile(std::string(TWOFOLD_ASSET_DIR) + "/config/profile.json",
                                                     profile));
        // Zeroes the coins and both boosters, so the tests do not depend on the amounts in the
        // profile's config.
        Hold(0);
        // The game gets a callable that makes a wallet over the fixture's profile, so amounts
        // changed later by Hold are the ones it pays from. The prices are 100 for a smash and 150
        // for a swap.
        game = std::make_unique<Game>(clock, BlockDrawRules::Default(), [this] {
            return Wallet(&profile, BoosterPrices{100, 150});
        });
        game->Subscribe([this](const PlayEvent& e) { events.push_back(e); });
        // A fixed seed makes the random block draws the same in every run.
        BlockRandom::SetSeed(5);
    }
    // Writes to the profile directly, without a wallet. An omitted booster count is set to 0
    // rather than kept, so Hold(200) also takes away any smash or swap held before.
    void Hold(int32_t coins, int32_t smash = 0, int32_t swap = 0) {
        profile.Set<int32_t>(PlayerStatisticsIds::COIN, coins);
        profile.Set<int32_t>(PlayerStatisticsIds::SMASH, smash);
        profile.Set<int32_t>(PlayerStatisticsIds::SWAP, swap);
    }
    // Reads the profile itself rather than asking the game or a wallet, so a test sees what was
    // really stored.
    int32_t Field(const std::string& id) {
        int32_t v = 0;
        profile.Get<int32_t>(id, v);
        return v;
    }
    // A game on the given resting blocks whose head block is `head` (the start block's place).
    void Play(std::vector<std::pair<Slot, BigNumber>> blocks, double head, double highBlock = 2) {
        Game::Start start;
        start.highBlock = N(highBlock);
        start.blocks = std::move(blocks);
        // Begin is accepted whatever the last game was doing, which lets a test call Play several
        // times.
        game->Begin(start);
        // A failed ASSERT here leaves this helper but not the test that called it.
        ASSERT_EQ(game->ChooseStartBlock(N(head)), GameResult::Done);
        // Drops the events of the setup, so a test's list starts with its own first command.
        events.clear();
    }
    // Every slot but `skip` filled with 16s and 8s, no two neighbours equal.
    static std::vector<std::pair<Slot, BigNumber>> AlternatingFill(Slot skip) {
        std::vector<std::pair<Slot, BigNumber>> out;
        // The board is 5 columns by 7 rows. A step to any neighbour changes x + y by one and so
        // swaps 16 for 8: (0, 0) holds 16, while (1, 0) and (0, 1) hold 8. Nothing can merge by
        // itself.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 7; ++y)
                if (!(Slot{x, y} == skip)) out.push_back({{x, y}, N((x + y) % 2 ? 8 : 16)});
        // Skipping a real slot leaves 34 blocks; a slot off the board, such as {-1, -1}, matches
        // nothing and gives all 35.
        return out;
    }
    // Leaves out the board's own events, so a test can compare the game's events exactly without
    // counting each move and merge between them.
    std::vector<Kind> GameKinds() const {
        std::vector<Kind> out;
        for (const PlayEvent& e : events)
            if (e.kind != Kind::Board) out.push_back(e.kind);
        return out;
    }
    // An empty slot reads as 0, which the tests use to check that a block has gone.
    double At(int x, int y) const { return static_cast<double>(game->board().ValueAt(x, y)); }
};

TEST_F(GameTest, AShotReportsItsMergeScoreAndSettlingInOrder) {
    // The head 4 will land on the resting 4 and make 8, worth a score of 8. The highest block
    // starts at 2, so the 8 also raises it.
    Play({{{2, 0}, N(4)}}, 4);
    // Shoot returns before the shot has resolved; the landing and the merge wait on the clock.
    // That is why the phase can be checked, and a second shot refused, before RunAll.
    EXPECT_EQ(game->Shoot(Column(2)), GameResult::Done);
    EXPECT_EQ(game->phase(), GamePhase::Resolving);
    EXPECT_EQ(game->Shoot(Column(0)), GameResult::Busy) << "one shot at a time";
    clock.RunAll();
    EXPECT_EQ(game->phase(), GamePhase::Ready);
    EXPECT_EQ(At(2, 0), 8);
    EXPECT_EQ(At(2, 1), 0);
    EXPECT_EQ(static_cast<double>(game->score()), 8);
    EXPECT_EQ(game->counts().shots, 1);
    EXPECT_EQ(game->counts().merges, 1);
    EXPECT_EQ(GameKinds(), (std::vector<Kind>{Kind::QueueAdvanced, Kind::Shot, Kind::HighBlockRaised,
                                              Kind::ScoreChanged, Kind::Ready}));
    // The board's own events come between, in the model's order: the landing first, the merge's
    // result before the score it makes, the process's end before Ready.
    std::vector<BoardEvent::Kind> board;
    // Positions within `events`. A later event of the same kind overwrites the earlier position,
    // so each ends as the last one seen.
    size_t scoreAt = 0, createdAt = 0, doneAt = 0, readyAt = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == Kind::Board) {
            board.push_back(events[i].board.kind);
            if (events[i].board.kind == BoardEvent::Kind::Created) createdAt = i;
            if (events[i].board.kind == BoardEvent::Kind::ProcessDone) doneAt = i;
        }
        if (events[i].kind == Kind::ScoreChanged) scoreAt = i;
        if (events[i].kind == Kind::Ready) readyAt = i;
    }
    // Must stop the test when it fails, since front() on an empty vector is undefined.
    ASSERT_FALSE(board.empty());
    EXPECT_EQ(board.front(), BoardEvent::Kind::Moved);
    EXPECT_LT(createdAt, scoreAt);
    EXPECT_LT(doneAt, readyAt);
}

// Goes through the phases in turn: setup, ready, a booster waiting for its pick, a full column, an
// empty board and an ended game. Each refusal has its own result, so the tests also fix which
// reason is given.
TEST_F(GameTest, EachCommandRefusesWhatItCannotDoAndChangesNothing) {
    // Setup: only the start block or a resume.
    game->Begin({});
    EXPECT_EQ(game->Shoot(Column(0)), GameResult::WrongPhase);
    EXPECT_EQ(game->UseBooster(BoosterKind::Smash), GameResult::WrongPhase);
    EXPECT_EQ(game->ConfirmMilestone(), GameResult::WrongPhase);
    // The second argument is the block's price. The refusal leaves the game in Setup, where a
    // start block can still be chosen.
    EXPECT_EQ(game->ChooseStartBlock(N(8), 100), GameResult::NotEnoughCoins) << "0 coins held";
    EXPECT_EQ(game->phase(), GamePhase::Setup);
    EXPECT_EQ(Field(PlayerStatisticsIds::COIN), 0);

    // Three different values and a head of 2, so nothing on this board merges while the commands
    // are tried.
    Play({{{0, 0}, N(8)}, {{1, 0}, N(4)}, {{2, 0}, N(16)}}, 2);
    EXPECT_EQ(game->ChooseStartBlock(N(4)), GameResult::WrongPhase);
    EXPECT_EQ(game->Resume(), GameResult::WrongPhase);
    EXPECT_EQ(game->Smash({0, 0}), GameResult::NoBoosterChosen);
    EXPECT_EQ(game->CancelBooster(), GameResult::NoBoosterChosen);
    EXPECT_EQ(game->UseBooster(BoosterKind::Smash), GameResult::NotEnoughCoins) << "none owned, no coins";
    // One of each booster is now owned, so the refusals that follow cannot come from a lack of
    // means.
    Hold(0, 1, 1);
    ASSERT_EQ(game->UseBooster(BoosterKind::Swap), GameResult::Done);
    EXPECT_EQ(game->UseBooster(BoosterKind::Smash), GameResult::Busy) << "one booster at a time";
    EXPECT_EQ(game->Shoot(Column(4)), GameResult::Busy) << "no shot while a booster waits for its pick";
    EXPECT_EQ(game->Smash({0, 0}), GameResult::NoBoosterChosen) << "the swap was chosen";
    // A refused pick keeps the swap chosen: after three of them the cancel below still succeeds.
    EXPECT_EQ(game->Swap({0, 0}, {0, 0}), GameResult::SameBlock);
    // Slot {3, 0} is on the board but empty; a slot off the board gets the same answer.
    EXPECT_EQ(game->Swap({0, 0}, {3, 0}), GameResult::NoBlockThere);
    EXPECT_EQ(game->Swap({0, 0}, {9, 9}), GameResult::NoBlockThere) << "off the board";
    EXPECT_EQ(game->CancelBooster(), GameResult::Done);
    EXPECT_EQ(Field(PlayerStatisticsIds::SWAP), 1) << "a cancelled booster costs nothing";
    EXPECT_EQ(game->phase(), GamePhase::Ready);
    // Play cleared the list, so this also shows that choosing and cancelling a booster reports
    // nothing.
    EXPECT_TRUE(events.empty()) << "nothing was reported for refused commands";

    // A full column whose top holds another value.
    std::vector<std::pair<Slot, BigNumber>> column;
    // From the bottom the column holds 16, 8, 16, 8, 16, 8, 16. The head 2 does not match the top
    // 16, so it can neither rest there nor merge.
    for (int y = 0; y < 7; ++y) column.push_back({{1, y}, N(y % 2 ? 8 : 16)});
    Play(column, 2);
    EXPECT_FALSE(game->CanShoot(Column(1)));
    EXPECT_EQ(game->Shoot(Column(1)), GameResult::ColumnRefused);
    EXPECT_EQ(game->counts().shots, 0);

    game->Begin({});
    ASSERT_EQ(game->ChooseStartBlock(N(2)), GameResult::Done);
    // The profile still owns one smash and one swap here, so it is the empty board that refuses.
    EXPECT_EQ(game->UseBooster(BoosterKind::Smash), GameResult::NothingToSmash);
    EXPECT_EQ(game->UseBooster(BoosterKind::Swap), GameResult::NothingToSwap);
    // A game can be ended from Ready. After that a shot is refused, and so is a second End.
    EXPECT_EQ(game->End(), GameResult::Done);
    EXPECT_EQ(game->Shoot(Column(0)), GameResult::WrongPhase);
    EXPECT_EQ(game->End(), GameResult::WrongPhase);
}

TEST_F(GameTest, ANewRangePaysItsCoinsThenItsPopupsClearTheLowBlocks) {
    // A 1024 onto a 1024 makes 2048: a new highest block above the target, and the range rises
    // (min 4), so the 2s go once the range popup is confirmed and the 8 above one falls.
    Play({{{0, 0}, N(1024)}, {{4, 0}, N(2)}, {{4, 1}, N(8)}, {{3, 0}, N(2)}}, 1024, 1024);
    ASSERT_EQ(game->Shoot(Column(0)), GameResult::Done);
    clock.RunAll();
    EXPECT_EQ(game->phase(), GamePhase::Milestone);
    EXPECT_EQ(static_cast<double>(game->highBlock()), 2048);
    // The coins are already in the profile while the first popup still waits; confirming is not
    // what pays them.
    EXPECT_EQ(Field(PlayerStatisticsIds::COIN), 5) << "the range's coins, through the wallet";
    EXPECT_EQ(game->counts().coinsEarned, 5);
    EXPECT_EQ(game->Shoot(Column(1)), GameResult::Busy) << "a popup waits";
    // The coins are reported before the score, and the popup comes last because the game then
    // stops for the player.
    EXPECT_EQ(GameKinds(),
              (std::vector<Kind>{Kind::QueueAdvanced, Kind::Shot, Kind::HighBlockRaised, Kind::NewRange,
                                 Kind::CoinsEarned, Kind::ScoreChanged, Kind::TargetPopup}));

    events.clear();
    // Two confirmations are needed: this one closes the target popup and opens the range popup,
    // and the next one starts the clearing.
    ASSERT_EQ(game->ConfirmMilestone(), GameResult::Done);
    EXPECT_EQ(GameKinds(), (std::vector<Kind>{Kind::RangePopup}));
    EXPECT_EQ(At(4, 0), 2) << "nothing cleared before the range popup is confirmed";

    events.clear();
    ASSERT_EQ(game->ConfirmMilestone(), GameResult::Done);
    // The clearing and the fall run on the clock, so the board is checked only after it has run.
    clock.RunAll();
    EXPECT_EQ(game->phase(), GamePhase::Ready);
    EXPECT_EQ(At(3, 0), 0);
    EXPECT_EQ(At(4, 0), 8) << "the block above the cleared 2 fell";
    EXPECT_EQ(At(4, 1), 0);
    for (const BigNumber& v : game->queue()) EXPECT_GT(static_cast<double>(v), 2) << "no 2 dealt any more";
    EXPECT_EQ(game->counts().targetPopups, 1);
    EXPECT_EQ(game->counts().rangePopups, 1);
    EXPECT_EQ(GameKinds().back(), Kind::Ready);
}

TEST_F(GameTest, AFullBoardOffersToContinueWithASmashOrEnds) {
    // The one free slot has 8s below and to its left. The head 4 matches neither, so it fills the
    // board without a merge.
    Play(AlternatingFill({4, 6}), 4);
    ASSERT_EQ(game->Shoot(Column(4)), GameResult::Done);
    clock.RunAll();
    ASSERT_EQ(game->phase(), GamePhase::GameOver);
    EXPECT_EQ(GameKinds().back(), Kind::GameOver);
    EXPECT_EQ(game->Shoot(Column(2)), GameResult::WrongPhase);
    // The booster is refused for its cost and not for the phase: a smash may be chosen at game
    // over, as the next lines do.
    EXPECT_EQ(game->UseBooster(BoosterKind::Smash), GameResult::NotEnoughCoins);

    Hold(0, 1);
    ASSERT_EQ(game->UseBooster(BoosterKind::Smash), GameResult::Done);
    EXPECT_TRUE(game->onContinueOffer());
    // The block is on the top row, so nothing falls into its place and the slot stays empty.
    ASSERT_EQ(game->Smash({2, 6}), GameResult::Done);
    // Asked before the clock runs: the first pick has already used up the choice, even though its
    // smash has not settled.
    EXPECT_EQ(game->Smash({1, 6}), GameResult::NoBoosterChosen) << "one block per smash";
    clock.RunAll();
    EXPECT_EQ(game->phase(), GamePhase::Ready);
    EXPECT_EQ(At(2, 6), 0);
    EXPECT_EQ(Field(PlayerStatisticsIds::SMASH), 0) << "the owned smash paid for it";
    EXPECT_EQ(game->counts().continues, 1);

    // The next full board is declined: the game ends for good.
    Play(AlternatingFill({4, 6}), 4);
    ASSERT_EQ(game->Shoot(Column(4)), GameResult::Done);
    clock.RunAll();
    ASSERT_EQ(game->phase(), GamePhase::GameOver);
    // The owned smash was spent on the first board, and declining needs none. End is accepted at
    // game over as it is in Ready.
    EXPECT_EQ(game->End(), GameResult::Done);
    EXPECT_EQ(game->phase(), GamePhase::Ended);
    EXPECT_EQ(GameKinds().back(), Kind::Ended);
}

TEST_F(GameTest, ASwapIsPaidOnceSettledAndTradesTheTwoBlocks) {
    Hold(200);
    // After the trade 32 lies beside 16, and 8 lies on that 16. No neighbours are equal, so no
    // merge hides the two traded values.
    Play({{{0, 0}, N(8)}, {{1, 0}, N(16)}, {{1, 1}, N(32)}}, 2);
    ASSERT_EQ(game->UseBooster(BoosterKind::Swap), GameResult::Done);
    ASSERT_EQ(game->Swap({0, 0}, {1, 1}), GameResult::Done);
    EXPECT_EQ(game->CancelBooster(), GameResult::NoBoosterChosen) << "picked: too late to cancel";
    EXPECT_EQ(Field(PlayerStatisticsIds::COIN), 200) << "paid once the board has settled";
    clock.RunAll();
    // 200 coins less the swap's price of 150.
    EXPECT_EQ(Field(PlayerStatisticsIds::COIN), 50) << "no swap owned: its price";
    EXPECT_EQ(game->phase(), GamePhase::Ready);
    EXPECT_EQ(At(0, 0), 32);
    EXPECT_EQ(At(1, 1), 8);
    EXPECT_EQ(game->counts().swaps, 1);
    // GameKinds leaves out board events, so the swap is looked for in the full list.
    bool swapped = false;
    for (const PlayEvent& e : events)
        swapped |= e.kind == Kind::Board && e.board.kind == BoardEvent::Kind::Swapped;
    EXPECT_TRUE(swapped);
}

TEST_F(GameTest, ANewGameEndsTheOldOnesWaitingSteps) {
    Play({{{2, 0}, N(4)}}, 4);
    ASSERT_EQ(game->Shoot(Column(2)), GameResult::Done);
    game->Begin({});  // before the shot has landed
    // The abandoned shot's steps must do nothing now. If one still ran, it could move the phase
    // out of Setup or put a block or score into the new game.
    clock.RunAll();
    EXPECT_EQ(game->phase(), GamePhase::Setup);
    EXPECT_EQ(game->board().GetCellCount(), 0);
    EXPECT_EQ(static_cast<double>(game->score()), 0);
    EXPECT_TRUE(game->queueReady());
}

TEST_F(GameTest, ARestoredGameResumesToPlayOrToTheContinueOffer) {
    // A restored game goes from Begin to Resume with no start block chosen. The blocks decide
    // where it leads: one block leaves room to play, a full board leads to the continue offer.
    Game::Start start;
    start.score = N(120);
    start.highBlock = N(64);
    start.blocks = {{{0, 0}, N(64)}};
    game->Begin(start);
    EXPECT_EQ(game->Resume(), GameResult::Done);
    EXPECT_EQ(game->phase(), GamePhase::Ready);
    EXPECT_EQ(static_cast<double>(game->score()), 120);
    EXPECT_EQ(At(0, 0), 64);

    // No slot matches {-1, -1}, so all 35 are filled. The score and highest block stay as set
    // above.
    start.blocks = AlternatingFill({-1, -1});
    game->Begin(start);
    EXPECT_EQ(game->Resume(), GameResult::Done);
    EXPECT_EQ(game->phase(), GamePhase::GameOver);
}

// A restored board's saved queue is dealt as it was; one that cannot be the queue is drawn anew.
TEST_F(GameTest, ARestoredGameDealsItsSavedQueue) {
    // Each row gives the saved blocks and queue, and whether that queue should be dealt. A row
    // without blocks stands for a new game.
    const struct {
        const char* name;
        std::vector<std::pair<Slot, BigNumber>> blocks;
        std::vector<BigNumber> queue;
        bool kept;
    } cases[] = {
        {"a saved queue", {{{0, 0}, N(64)}}, {N(32), N(4)}, true},
        {"a new game ignores a stale queue", {}, {N(32), N(4)}, false},
        {"one value short", {{{0, 0}, N(64)}}, {N(32)}, false},
        {"a value that is no block", {{{0, 0}, N(64)}}, {N(32), N(3)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Start start;
        start.highBlock = N(64);
        start.blocks = c.blocks;
        start.queue = c.queue;
        game->Begin(start);
        // Also guards the two index reads below.
        ASSERT_EQ(game->queue().size(), 2u);
        // back() lets the row with one saved value be compared without reading past its end. Its
        // size then makes `kept` false, whatever was drawn.
        const bool kept =
            game->queue()[0] == c.queue[0] && game->queue()[1] == c.queue.back() && c.queue.size() == 2;
        EXPECT_EQ(kept, c.kept);
        // Holds for kept and redrawn queues alike, so the saved 3 can never be dealt.
        for (const BigNumber& v : game->queue()) EXPECT_TRUE(IsBlockValue(v));
    }
}

}  // namespace

namespace {

// A caller's mistake on the core's entry points stops the program where contracts are fatal.
void AColumnOffTheBoard() {
    // The mode is set inside each function, which EXPECT_DEATH runs in a child process, so the
    // other tests keep their own mode.
    engine::ScopedContractMode fatal(engine::ContractMode::Fatal);
    // Columns run from 0 to 4, so 5 is the first index past the end.
    Column(5);
}
void ABlockPutThatIsNotOnTheBoard() {
    engine::ScopedContractMode fatal(engine::ContractMode::Fatal);
    ResolvingClock clock;
    BoardModel model(clock);
    // The slot is valid and the new model holds no blocks, so the id is the one thing wrong.
    model.PutAt(42, {0, 0});
}
void TwoRestoredBlocksOnOneSlot() {
    engine::ScopedContractMode fatal(engine::ContractMode::Fatal);
    ResolvingClock clock;
    Game game(clock, BlockDrawRules::Default());
    Game::Start start;
    start.blocks = {{{0, 0}, N(2)}, {{0, 0}, N(4)}};
    // Filling in a Start checks nothing; the clash of the two blocks is found when Begin places
    // them.
    game.Begin(start);
}

TEST(GameContractDeathTest, ACallersMistakeStopsTheProgram) {
    // This style runs the test program anew for each death check instead of continuing from a bare
    // fork, which matters once other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The text is a pattern matched against the child's error output, so dying for another reason
    // does not pass.
    EXPECT_DEATH(AColumnOffTheBoard(), "a column is 0..4");
    EXPECT_DEATH(ABlockPutThatIsNotOnTheBoard(), "put on one of its slots");
    EXPECT_DEATH(TwoRestoredBlocksOnOneSlot(), "a restored block on a free slot");
    // Outside input goes through Column::Of, which refuses instead.
    EXPECT_FALSE(Column::Of(5).has_value());
    EXPECT_FALSE(Column::Of(-1).has_value());
    // The last valid index is accepted, which fixes the upper limit from both sides.
    EXPECT_EQ(Column::Of(4)->index(), 4);
}

}  // namespace
