// The merge and drop rules on the board model alone: no scene, no tween, no frame. Each process is
// resolved at once; the recorded event times are the times the running game waits.
#include <gmock/gmock.h>

#include <algorithm>

#include "board_model_fixture.h"
#include "engine/log/log.h"

namespace board_model_test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Sets up small grids by hand, starts one shot, smash, swap or clearing, and compares the slots
// and the recorded events with exact expectations. ModelBoard brings the model, the virtual clock
// and the event list; Place fills slots, Shoot starts a process, and Count and Of read the events
// back. Some tests stop the clock in the middle of a process to look at the state between two
// steps, then let it run out. The clock and the events carry on within a test, so a second phase
// clears the list or measures from a noted start time.
class BoardModelTest : public ::testing::Test, public ModelBoard {};

struct Block {
    int x, y;
    double value;
};

// One row of the table: the grid before the shot, the shot itself, and what the grid and the
// events must show once the clock has run out. The lists are compared in order, so an empty one
// demands that no such event happened.
struct ShotCase {
    const char* name;
    std::vector<Block> placed;
    int column;
    double value;
    Block expect;                 // the merge result (or the landed block) where it ends
    bool resultIsShot;            // the shot block holds the result (else the block it landed on)
    std::vector<float> angles;    // of the absorbed blocks, in the order absorbed
    std::vector<double> created;  // merge results in the order made
    std::vector<std::string> sounds;
    // The placed blocks plus the shot, less one for each angle: five placed and three absorbed
    // leave 5 + 1 - 3 = 3.
    int blocksLeft;
};

TEST_F(BoardModelTest, OneShotResolves) {
    // Each absorbed block doubles the result, so a shot of 4 with three equal neighbours gives 4 *
    // 2 * 2 * 2 = 32. The angle tells where the absorbed block lay: 0 below, -90 left, 90 right,
    // 180 above. A shot whose one match is below goes into that block; with several matches the
    // shot keeps the result and falls into the gap.
    const ShotCase cases[] = {
        {"four onto four falls into the lower block",
         {{2, 0, 4}},
         2,
         4,
         {2, 0, 8},
         false,
         {180},
         {8},
         {"combo1"},
         1},
        {"three equal neighbours quadruple twice into the landing block",
         {{2, 0, 4}, {1, 0, 8}, {1, 1, 4}, {3, 0, 8}, {3, 1, 4}},
         2,
         4,
         {2, 0, 32},
         true,
         {0, -90, 90},
         {32},
         {"combo1"},
         3},
        {"left and right double twice",
         {{1, 0, 2}, {3, 0, 2}},
         2,
         2,
         {2, 0, 8},
         true,
         {-90, 90},
         {8},
         {"combo1"},
         1},
        {"two-step chain",
         {{0, 0, 2}, {1, 0, 4}},
         0,
         2,
         {0, 0, 8},
         false,
         {180, 90},
         {4, 8},
         {"combo1", "combo2"},
         1},
        {"no merge plays Placement", {{0, 0, 2}}, 3, 8, {3, 0, 8}, true, {}, {}, {"Placement"}, 2},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one model and one event list; left uncleared, the counts below would add
        // up from case to case.
        model.Clear();
        events.clear();
        for (const Block& b : c.placed) Place(b.x, b.y, b.value);
        // Read before the shot, while the column's top block is still the one it will land on.
        // GetCoordBoard gives the first free row, so the top is one lower. In an empty column that
        // is row -1, and those cases expect the shot's own id instead.
        const BlockId landedOn = model.At(c.column, model.GetCoordBoard(c.column, 7).y - 1);
        const BlockId shot = Shoot(c.column, c.value);
        clock.RunAll();
        EXPECT_EQ(ValueAt(c.expect.x, c.expect.y), c.expect.value);
        EXPECT_EQ(model.At(c.expect.x, c.expect.y), c.resultIsShot ? shot : landedOn);
        EXPECT_THAT(Angles(), ElementsAreArray(c.angles));
        std::vector<BigNumber> created;
        for (double v : c.created) created.push_back(N(v));
        EXPECT_THAT(Created(), ElementsAreArray(created));
        EXPECT_THAT(Sounds(), ElementsAreArray(c.sounds));
        EXPECT_EQ(model.GetCellCount(), c.blocksLeft);
        EXPECT_EQ(Count(Kind::ProcessDone), 1);
        EXPECT_EQ(Count(Kind::Merged), static_cast<int>(c.angles.size()));
        EXPECT_EQ(model.comboCount(), 0);
        EXPECT_TRUE(model.isBoardReady());
        EXPECT_TRUE(model.waitProcessList().empty());
    }
}

// A two-step chain, step by step: the times are the ones the running game waits.
TEST_F(BoardModelTest, ChainTimeline) {
    Place(0, 0, 2);
    Place(1, 0, 4);
    const BlockId shot = Shoot(0, 2);
    // The move is reported by Shoot itself, before the clock runs, with its whole duration; the
    // landing follows as a later step.
    ASSERT_EQ(Count(Kind::Moved), 1);
    const BoardEvent move = Of(Kind::Moved)[0].event;
    EXPECT_EQ(move.block, shot);
    EXPECT_EQ(move.from, (twofold::Vector2Int{0, 6}));
    EXPECT_EQ(move.to, (twofold::Vector2Int{0, 1}));
    EXPECT_FLOAT_EQ(move.seconds, 0.5f);  // five slots at 10 units per second
    EXPECT_EQ(model.currentDrop(), 1);

    clock.RunAll();
    const auto absorbed = Of(Kind::Absorbed);
    ASSERT_EQ(absorbed.size(), 2u);
    EXPECT_THAT(absorbed[0].at, DoubleNear(0.5, 1e-6));         // on landing
    EXPECT_THAT(absorbed[1].at, DoubleNear(0.5 + 0.35, 1e-6));  // after the merge step, no fall
    const auto combos = Of(Kind::Combo);
    ASSERT_EQ(combos.size(), 2u);
    EXPECT_EQ(combos[1].event.count, 2);
    const auto done = Of(Kind::ProcessDone);
    ASSERT_EQ(done.size(), 1u);
    // The last merge step waits its 0.35 s as well before the process ends, 1.2 s after the shot.
    EXPECT_THAT(done[0].at, DoubleNear(0.5 + 0.35 + 0.35, 1e-6));
    EXPECT_EQ(Of(Kind::MergesEnded).size(), 2u);
}

TEST_F(BoardModelTest, FullColumnTakesAnEqualShotInPlace) {
    // No two neighbours are equal, and the 16 made on top does not match the 4 under it, so the
    // in-place merge starts no chain.
    const double column[] = {2, 4, 2, 4, 2, 4, 8};
    for (int y = 0; y < 7; ++y) Place(2, y, column[y]);
    const BlockId oldTop = model.At(2, 6);
    EXPECT_TRUE(model.CheckTopMatchValue(twofold::Column(2), N(8)));
    // A full column has no free slot, so it accepts just a shot equal to its top block.
    EXPECT_FALSE(model.CheckTopMatchValue(twofold::Column(2), N(4)));
    EXPECT_TRUE(model.LineFillCheck(twofold::Column(2)));
    const BlockId shot = Shoot(2, 8);
    // Zero distance: stored at once with the doubled value, examined at once, nothing to wait for.
    EXPECT_TRUE(clock.empty());
    EXPECT_EQ(model.At(2, 6), shot);
    EXPECT_EQ(ValueAt(2, 6), 16);
    EXPECT_EQ(model.Find(oldTop), nullptr);
    ASSERT_EQ(Count(Kind::InPlaceMerge), 1);
    EXPECT_EQ(Of(Kind::InPlaceMerge)[0].event.other, oldTop);
    EXPECT_FLOAT_EQ(Of(Kind::Moved)[0].event.seconds, 0);
    EXPECT_EQ(Count(Kind::ProcessDone), 1);
    EXPECT_THAT(Sounds(), ElementsAre("Placement"));
    EXPECT_THAT(Created(), IsEmpty());
    // The shot replaces the old top: seven blocks plus one, less one.
    EXPECT_EQ(model.GetCellCount(), 7);
}

TEST_F(BoardModelTest, BreakAllCellRemovesLowBlocksAfterTheirDelay) {
    const BlockId a = Place(0, 0, 2), b = Place(1, 0, 4), c = Place(2, 0, 8);
    Place(3, 0, 16);
    // The limit is inclusive: 2, 4 and 8 break, 16 stays. The returned 0.3 s covers the last
    // removal at 0.22 s, so a caller that waits this long finds the blocks gone.
    EXPECT_FLOAT_EQ(model.BreakAllCell(N(8)), 0.3f);
    const auto started = Of(Kind::BreakStarted);
    ASSERT_EQ(started.size(), 3u);
    EXPECT_FLOAT_EQ(started[0].event.seconds, 0.2f);
    clock.RunUntil(0.21);
    // All four are still stored at 0.21 s, although the first break reported 0.2 s.
    EXPECT_EQ(model.GetCellCount(), 4);
    clock.RunAll();
    const auto removed = Of(Kind::Removed);
    ASSERT_EQ(removed.size(), 3u);
    EXPECT_EQ(removed[0].event.block, a);
    EXPECT_EQ(removed[1].event.block, b);
    EXPECT_EQ(removed[2].event.block, c);
    EXPECT_THAT(removed[2].at, DoubleNear(0.22, 1e-6));
    EXPECT_EQ(model.GetCellCount(), 1);
    EXPECT_EQ(ValueAt(3, 0), 16);
    EXPECT_EQ(Count(Kind::ProcessDone), 0);  // it starts no fall of its own

    Place(0, 0, 32);
    // With 16 and 32 both above the limit nothing breaks, and there is nothing to wait for.
    EXPECT_FLOAT_EQ(model.BreakAllCell(N(8)), 0.0f);
    model.DropAll();  // the caller's fall afterwards settles at once
    EXPECT_EQ(Count(Kind::ProcessDone), 1);
}

TEST_F(BoardModelTest, TwoSmashesWithinTheDelayFallAsOneProcess) {
    Place(0, 0, 2), Place(0, 1, 4), Place(1, 0, 8), Place(1, 1, 16);
    EXPECT_TRUE(model.BreakCell(0, 0));
    clock.RunUntil(0.1);
    // A smash in its delay does not make the board busy, which is what lets the second one in.
    EXPECT_TRUE(model.isBoardReady());
    EXPECT_TRUE(model.BreakCell(1, 0));  // accepted during the first one's delay
    EXPECT_FALSE(model.BreakCell(5, 0));
    EXPECT_FALSE(model.BreakCell(2, 0));  // empty slot
    clock.RunAll();
    EXPECT_EQ(Count(Kind::ProcessDone), 1);
    EXPECT_THAT(Sounds(), ElementsAre("break", "break", "Placement"));
    const auto removed = Of(Kind::Removed);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_THAT(removed[0].at, DoubleNear(0.3, 1e-6));
    EXPECT_THAT(removed[1].at, DoubleNear(0.4, 1e-6));
    // The fall waits for the second smash: 0.1 + 0.3 + 0.2.
    EXPECT_THAT(Of(Kind::Moved)[0].at, DoubleNear(0.6, 1e-6));
    EXPECT_EQ(ValueAt(0, 0), 4);
    EXPECT_EQ(ValueAt(1, 0), 16);
    EXPECT_EQ(model.GetCellCount(), 2);
}

TEST_F(BoardModelTest, SwapIsRefusedDuringAMergeAndSettlesOnce) {
    const BlockId a = Place(0, 0, 2);
    const BlockId b = Place(4, 0, 8);
    Place(2, 0, 4);
    Shoot(2, 4);
    // The shot lands at 0.5 s and its merge step lasts until 0.85 s, so 0.65 s is inside the
    // merge.
    clock.RunUntil(0.65);
    ASSERT_GT(model.currentProcess(), 0);
    EXPECT_FALSE(model.Swap(a, b));
    clock.RunAll();
    EXPECT_FALSE(model.Swap(a, a));
    EXPECT_FALSE(model.Swap(a, 0));
    events.clear();
    // The clock has already advanced through the first shot, so the swap's times are measured from
    // here.
    const double start = clock.now();
    EXPECT_TRUE(model.Swap(a, b));
    // Out of their slots while they wait, on their way to each other's.
    EXPECT_EQ(model.At(0, 0), 0u);
    EXPECT_EQ(model.At(4, 0), 0u);
    EXPECT_THAT(model.swapping(), ElementsAre(a, b));
    EXPECT_EQ(model.Find(a)->position, (twofold::Vector2Int{4, 0}));
    clock.RunAll();
    EXPECT_TRUE(model.swapping().empty());
    EXPECT_EQ(Count(Kind::ProcessDone), 1);
    EXPECT_EQ(ValueAt(0, 0), 8);
    EXPECT_EQ(ValueAt(4, 0), 2);
    EXPECT_THAT(Sounds(), ElementsAre("swap", "Placement"));
    const auto moves = Of(Kind::Moved);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_THAT(moves[0].at, DoubleNear(start + 0.3, 1e-6));
    EXPECT_FLOAT_EQ(moves[0].event.seconds, 0.4f);  // four slots across
}

TEST_F(BoardModelTest, MatchCheckWithCallbackEndsTheProcessWhenNothingMatches) {
    const BlockId lone = Place(0, 0, 2);
    BlockId target = 0;
    // With true as last argument a check that finds no match also ends the process and resets the
    // combo; with false, below, it just answers. In both calls the target is the block itself.
    EXPECT_FALSE(model.MatchCheck(lone, target, true));
    EXPECT_EQ(target, lone);
    EXPECT_EQ(Count(Kind::ProcessDone), 1);
    EXPECT_EQ(Count(Kind::ComboReset), 1);
    EXPECT_FALSE(model.MatchCheck(lone, target, false));
    EXPECT_EQ(Count(Kind::ProcessDone), 1);
}

TEST_F(BoardModelTest, ArrivingOnADifferentBlockIsRefusedWithTheLoggedSlot) {
    Place(2, 1, 8);
    std::vector<std::string> errors;
    const uint64_t token = engine::Debug::AddListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    // The new block already names the slot (2, 1), but storing it is a separate step, and that
    // step refuses an occupied slot.
    const BlockId intruder = model.NewBlock(N(2), {2, 1});
    model.SetCellToBoard(intruder);
    engine::Debug::RemoveListener(token);
    // 7 is the slot's number counted row by row, 1 * 5 + 2.
    EXPECT_THAT(errors, ElementsAre("Cell: 7 Coord: (2, 1) not empty"));
    EXPECT_EQ(ValueAt(2, 1), 8);
}

TEST_F(BoardModelTest, ClearDuringAProcessDropsItsWaitingSteps) {
    Place(0, 0, 2);
    Shoot(0, 2);
    // 0.05 s after the landing, with the end of the merge step still waiting on the clock.
    clock.RunUntil(0.55);
    ASSERT_GT(model.currentProcess(), 0);
    model.Clear();
    clock.RunAll();
    EXPECT_EQ(Count(Kind::ProcessDone), 0);
    EXPECT_EQ(model.GetCellCount(), 0);
    EXPECT_TRUE(model.isBoardReady());
    // A fresh shot must finish as usual, which shows that Clear left no count of running drops or
    // merges behind.
    Shoot(1, 4);
    clock.RunAll();
    EXPECT_EQ(Count(Kind::ProcessDone), 1);
    EXPECT_EQ(ValueAt(1, 0), 4);
}

TEST_F(BoardModelTest, GridQueries) {
    EXPECT_TRUE(model.IsEmptyBoard());
    EXPECT_EQ(model.GetCoordBoard(2, 7).y, 0);
    Place(2, 0, 2), Place(2, 1, 4), Place(2, 2, 8);
    EXPECT_EQ(model.GetCoordBoard(2, 7).y, 3);
    for (int y = 3; y < 7; ++y) Place(2, y, y % 2 ? 2 : 4);
    // A full column answers 7, one past the top row, so the result must be checked before it is
    // used as a slot.
    EXPECT_EQ(model.GetCoordBoard(2, 7).y, 7);
    EXPECT_EQ(model.At(-1, 0), 0u);
    EXPECT_EQ(model.At(0, 7), 0u);
    // The grid is centred on column 2 and row 3.5, then scaled: slot (4, 6) at spacing 2 is ((4 -
    // 2) * 2, (6 - 3.5) * 2) = (4, 5).
    EXPECT_EQ(BoardModel::SlotPosition(1, {0, 0}), engine::Vector3(-2.0f, -3.5f, 0));
    EXPECT_EQ(BoardModel::SlotPosition(2, {4, 6}), engine::Vector3(4.0f, 5.0f, 0));
    // A block forgotten from outside leaves its slot empty.
    model.Forget(model.At(2, 0));
    EXPECT_EQ(model.At(2, 0), 0u);
    EXPECT_EQ(model.GetCellCount(), 6);
}

}  // namespace
}  // namespace board_model_test
