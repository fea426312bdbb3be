// The board model resolved at once gives what the running game gives on its clock: the same board,
// the same merge results and the same sounds in the same order, for the same setup and actions.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "board_model_fixture.h"
#include "game_core/queue/block_generator.h"

namespace board_test {
namespace {

using board_model_test::ModelBoard;
using ModelKind = twofold::BoardEvent::Kind;

// One move in a form that both boards can carry out. The meaning of a to d depends on the type,
// and fields a type does not use stay 0.
struct Action {
    enum Type { Shot, Smash, SmashPair, SwapPair, ClearLow } type;
    int a = 0, b = 0, c = 0, d = 0;  // column and value; slot(s) (a, b) and (c, d); the highest value cleared
};

// Plays every action on two boards: the inherited one, stepped frame by frame, and a twin model
// with its own clock. Neither sees the other, so they agree only if both follow the same rules.
class BoardModelParityTest : public BoardTest {
  protected:
    ModelBoard twin;

    void PlaceBoth(int x, int y, double value) {
        Place(x, y, value);
        twin.Place(x, y, value);
    }

    // Runs one action on the running game until it settles, and on the model at once.
    void Run(const Action& act) {
        // Taken before the action so that a ProcessDone raised during it is still counted as new
        // by the wait at the end.
        const int before = processDone;
        engine::Vector3 p;
        switch (act.type) {
            case Action::Shot:
                Shoot(act.a, act.b);
                twin.Shoot(act.a, act.b);
                break;
            case Action::Smash:
                // A failed ASSERT returns from this helper alone, so callers check
                // HasFatalFailure() after each run.
                ASSERT_TRUE(board->BreakCell(act.a, act.b, p));
                ASSERT_TRUE(twin.model.BreakCell(act.a, act.b));
                break;
            case Action::SmashPair:
                ASSERT_TRUE(board->BreakCell(act.a, act.b, p));
                ASSERT_TRUE(twin.model.BreakCell(act.a, act.b));
                RunFor(0.1);
                // Moves the twin's clock on by the same 0.1 seconds, so the second smash meets
                // both boards at the same point of the first one's delay.
                twin.clock.RunUntil(twin.clock.now() + 0.1);
                ASSERT_TRUE(board->BreakCell(act.c, act.d, p));
                ASSERT_TRUE(twin.model.BreakCell(act.c, act.d));
                break;
            case Action::SwapPair:
                ASSERT_TRUE(board->Swap(board->GetCell(act.a, act.b), board->GetCell(act.c, act.d)));
                ASSERT_TRUE(twin.model.Swap(twin.model.At(act.a, act.b), twin.model.At(act.c, act.d)));
                break;
            case Action::ClearLow: {
                // As the controller does when the range rises: clear, wait, let the rest fall.
                const float wait = board->BreakAllCell(N(act.a));
                // Both sides must report the same wait, since callers time the fall by it.
                ASSERT_FLOAT_EQ(twin.model.BreakAllCell(N(act.a)), wait);
                RunFor(0.35);
                board->DropAll();
                // The twin finishes its removals before DropAll, matching the running board, which
                // is stepped for 0.35 seconds before its own.
                twin.clock.RunAll();
                twin.model.DropAll();
                break;
            }
        }
        // The 60 seconds are virtual time, so a board that never settles fails the test instead of
        // hanging it.
        ASSERT_TRUE(RunUntilDone(before, 60)) << "the running game did not settle";
        twin.clock.RunAll();
    }

    // Compares the history as well as the final slots. The created values, merges, sounds and
    // process counts add up since the last reset, so two boards that reach the same position by
    // different steps still fail.
    void ExpectSame(const std::string& where) {
        for (int y = 0; y < Board::boardY; ++y)
            for (int x = 0; x < Board::boardX; ++x)
                ASSERT_EQ(ValueAt(x, y), twin.ValueAt(x, y)) << where << ": slot " << x << "," << y;
        ASSERT_EQ(created, twin.Created()) << where;
        ASSERT_EQ(merged, twin.Count(ModelKind::Merged)) << where;
        ASSERT_EQ(sounds, twin.Sounds()) << where;
        ASSERT_EQ(processDone, twin.Count(ModelKind::ProcessDone)) << where;
        ASSERT_TRUE(twin.model.isBoardReady()) << where;
    }
};

// A starting position and the moves played from it. Placed blocks are put straight into their
// slots, without a shot.
struct Scenario {
    const char* name;
    std::vector<std::vector<double>> placed;  // x, y, value
    std::vector<Action> actions;
};

TEST_F(BoardModelParityTest, ShotChainSmashSwapAndClearingGiveTheSameBoard) {
    const Scenario scenarios[] = {
        {"a shot", {{2, 0, 4}, {1, 0, 8}}, {{Action::Shot, 2, 4}, {Action::Shot, 1, 2}}},
        {"a chain of three", {{0, 0, 2}, {1, 0, 4}, {1, 1, 8}}, {{Action::Shot, 0, 2}}},
        {"a full column takes an equal shot in place",
         {{2, 0, 2}, {2, 1, 4}, {2, 2, 2}, {2, 3, 4}, {2, 4, 2}, {2, 5, 4}, {2, 6, 8}},
         {{Action::Shot, 2, 8}}},
        {"a smash lets a stack fall into a merge",
         {{0, 0, 2}, {0, 1, 4}, {0, 2, 4}, {1, 0, 8}, {1, 1, 4}},
         {{Action::Smash, 0, 0}}},
        {"two smashes within the delay",
         {{0, 0, 2}, {0, 1, 4}, {1, 0, 8}, {1, 1, 16}},
         {{Action::SmashPair, 0, 0, 1, 0}}},
        {"a swap that merges",
         {{0, 0, 2}, {1, 0, 8}, {2, 0, 2}, {2, 1, 8}},
         {{Action::SwapPair, 0, 0, 1, 0}}},
        {"clearing low blocks, then the fall chains",
         {{0, 0, 2}, {0, 1, 8}, {1, 0, 4}, {1, 1, 8}, {2, 0, 16}},
         {{Action::ClearLow, 4}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        board->ClearBoard();
        Step();
        board->CreateBoard();
        twin.model.Clear();
        twin.events.clear();
        // Emptied after both boards are cleared, so anything recorded during the clearing is
        // dropped too and ExpectSame sees this scenario alone.
        sounds.clear(), created.clear(), merged = 0, processDone = 0;
        for (const auto& p : s.placed) PlaceBoth(static_cast<int>(p[0]), static_cast<int>(p[1]), p[2]);
        for (const Action& act : s.actions) {
            Run(act);
            if (HasFatalFailure()) return;
        }
        ExpectSame(s.name);
        if (HasFatalFailure()) return;
        // Two silent boards would also compare equal, so at least one event must have been
        // recorded.
        EXPECT_FALSE(twin.events.empty());
    }
}

// A long random game of shots, smashes, swaps and clearings played on both, compared after every
// process.
TEST_F(BoardModelParityTest, RandomGameGivesTheSameBoardAfterEveryProcess) {
    // The generator's output is fixed by the C++ standard, and plain remainders are used instead
    // of library distributions, so the same choices follow from the seed on every platform.
    std::mt19937 rng{2024};
    BlockGenerator generator;
    BigNumber min, max;
    // Built once and not raised as the board grows, so shots stay between 2 and 64 for the whole
    // game.
    generator.CalculateRateValue(N(2), min, max);
    BlockRandom::SetSeed(7);
    int chains = 0, predicted = 0;
    for (int turn = 0; turn < 400; ++turn) {
        // Of 24 faces, 0 smashes, 1 swaps, 2 clears and the other 21 shoot. A smash without a
        // block, or a swap with fewer than two, becomes a shot as well.
        const int dice = static_cast<int>(rng() % 24);
        std::vector<twofold::Vector2Int> blocks;
        for (int i = 0; i < Board::boardX * Board::boardY; ++i)
            if (twin.model.At(i % Board::boardX, i / Board::boardX))
                blocks.push_back({i % Board::boardX, i / Board::boardX});
        Action act{Action::Shot};
        if (dice == 0 && !blocks.empty()) {
            const auto pick = blocks[rng() % blocks.size()];
            act = {Action::Smash, pick.x, pick.y};
            if (rng() % 2 && blocks.size() > 1) {
                const auto second = blocks[rng() % blocks.size()];
                // Drawing the same slot twice leaves the single smash in place, as a pair needs
                // two different blocks.
                if (!(second == pick)) act = {Action::SmashPair, pick.x, pick.y, second.x, second.y};
            }
        } else if (dice == 1 && blocks.size() > 1) {
            const auto a = blocks[rng() % blocks.size()], b = blocks[rng() % blocks.size()];
            if (a == b) continue;
            act = {Action::SwapPair, a.x, a.y, b.x, b.y};
        } else if (dice == 2) {
            // Shifting 2 by 0, 1 or 2 clears blocks up to 2, 4 or 8.
            act = {Action::ClearLow, 2 << (rng() % 3)};
        } else {
            const BigNumber value = generator.RandomByRate();
            std::vector<int> columns;
            for (int x = 0; x < Board::boardX; ++x)
                if (twin.model.CheckTopMatchValue(twofold::Column(x), value)) columns.push_back(x);
            // With no column to take the block, both boards start again empty and the turn is used
            // up. The recorded lists are kept, so later comparisons still cover the whole run.
            if (columns.empty() || twin.model.IsFullBoard()) {
                board->ClearBoard();
                Step();
                board->CreateBoard();
                twin.model.Clear();
                continue;
            }
            act = {Action::Shot, columns[rng() % columns.size()],
                   static_cast<int>(static_cast<double>(value))};
        }
        // Asked beforehand, a copy of the running board's own model predicts what the action gives.
        ModelBoard asked;
        // Copied while the running board is at rest and before the action is played. The copy has
        // its own clock and log, so resolving it disturbs neither of the boards under comparison.
        asked.model.CopyGridFrom(board->model());
        if (act.type == Action::Shot) {
            asked.Shoot(act.a, act.b);
            asked.clock.RunAll();
        }
        const size_t createdBefore = created.size();
        Run(act);
        if (HasFatalFailure()) return;
        // Two or more merge results from one action count as a chain.
        if (created.size() > createdBefore + 1) ++chains;
        ExpectSame("turn " + std::to_string(turn));
        if (HasFatalFailure()) return;
        if (act.type == Action::Shot) {
            // The prediction was resolved before the shot was played, so it is compared with the
            // running board once that has settled.
            for (int i = 0; i < Board::boardX * Board::boardY; ++i)
                ASSERT_EQ(asked.ValueAt(i % Board::boardX, i / Board::boardX),
                          ValueAt(i % Board::boardX, i / Board::boardX))
                    << "the prediction of turn " << turn << " at slot " << i;
            ++predicted;
        }
    }
    RecordProperty("processes", twin.Count(ModelKind::ProcessDone));
    RecordProperty("chains", chains);
    // These guard the test itself: about 350 of 400 turns should be shots, and a game with few
    // shots or chains would prove little.
    EXPECT_GT(chains, 10);
    EXPECT_GT(predicted, 300);
}

}  // namespace
}  // namespace board_test
