// The merge and drop rules, driven through the board's own operations on the virtual clock.
#include <gmock/gmock.h>

#include <algorithm>

#include "board_fixture.h"
#include "engine/log/log.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace board_test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Runs the board with its views, sounds, toasts and effects on a virtual clock and checks what a
// player would see and hear as well as the stored blocks. Place and Shoot set the scene, Step and
// RunFor advance time, and RunUntilDone waits for a ProcessDone beyond the number already counted.
// The counters and lists filled by the board's events keep growing within a test, so a second
// process is awaited with RunUntilDone(1). Several tests run on after the end to catch an event
// that comes twice.
TEST_F(BoardTest, FourOntoFourIsAbsorbedIntoTheLowerBlock) {
    CellPtr lower = Place(2, 0, 4);
    CellPtr shot = Shoot(2, 4);
    RunFor(0.48);  // from row 6 to row 1: five units at 10 units per second
    EXPECT_EQ(board->currentDrop(), 1);
    Step(3);
    EXPECT_EQ(board->currentDrop(), 0);
    EXPECT_EQ(board->currentProcess(), 1);
    EXPECT_THAT(ActiveMergeFxAngles(), ElementsAre(180.0f));
    EXPECT_EQ(shot->state, Cell::State::Merged);
    EXPECT_TRUE(RunUntilDone(0));
    EXPECT_EQ(ValueAt(2, 0), 8);
    EXPECT_EQ(board->GetCell(2, 0), lower);
    EXPECT_EQ(board->GetCellCount(), 1);
    EXPECT_EQ(merged, 1);
    EXPECT_THAT(created, ElementsAre(N(8)));
    EXPECT_THAT(sounds, ElementsAre("combo1"));
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(processDone, 1);
}

TEST_F(BoardTest, ThreeEqualNeighboursQuadrupleTwiceIntoTheLandingBlock) {
    Place(2, 0, 4);                  // below the landing slot
    Place(1, 0, 8), Place(1, 1, 4);  // left
    Place(3, 0, 8), Place(3, 1, 4);  // right
    CellPtr shot = Shoot(2, 4);
    // Exactly the fall from row 6 to row 1. The absorbing happens on landing, so the effects and
    // the value 4 * 2 * 2 * 2 = 32 are there before the merge step has ended.
    RunFor(0.5);
    EXPECT_EQ(board->currentDrop(), 0);
    EXPECT_THAT(ActiveMergeFxAngles(), UnorderedElementsAre(0.0f, -90.0f, 90.0f));
    EXPECT_EQ(shot->value(), N(32));
    EXPECT_TRUE(RunUntilDone(0));
    // The result fell into the gap its lower neighbour left.
    EXPECT_EQ(board->GetCell(2, 0), shot);
    EXPECT_EQ(ValueAt(2, 0), 32);
    EXPECT_EQ(merged, 3);
    // Three blocks are absorbed but one result is reported, since they all merge in the same step.
    EXPECT_THAT(created, ElementsAre(N(32)));
    EXPECT_EQ(board->GetCellCount(), 3);
    EXPECT_EQ(processDone, 1);
}

TEST_F(BoardTest, TwoStepChainCountsACombo) {
    Place(0, 0, 2);
    Place(1, 0, 4);
    Shoot(0, 2);
    EXPECT_TRUE(RunUntilDone(0));
    EXPECT_EQ(ValueAt(0, 0), 8);
    EXPECT_EQ(board->GetCellCount(), 1);
    EXPECT_THAT(created, ElementsAre(N(4), N(8)));
    EXPECT_THAT(sounds, ElementsAre("combo1", "combo2"));
    // The first merge shows no toast; the second step of the chain is the first to count as a
    // combo.
    EXPECT_THAT(toasts, ElementsAre("COMBO x2"));
    EXPECT_EQ(board->comboController.count(), 0);
    EXPECT_EQ(processDone, 1);
}

TEST_F(BoardTest, ShotWithoutMergePlaysPlacementOnce) {
    Place(0, 0, 2);
    Shoot(3, 8);
    EXPECT_TRUE(RunUntilDone(0));
    // The extra second gives a repeated sound or a second ProcessDone time to show up.
    RunFor(1.0);
    EXPECT_THAT(sounds, ElementsAre("Placement"));
    EXPECT_EQ(processDone, 1);
    EXPECT_EQ(ValueAt(3, 0), 8);
    EXPECT_TRUE(created.empty());
}

TEST_F(BoardTest, FullColumnTakesAnEqualShotInPlace) {
    const double column[] = {2, 4, 2, 4, 2, 4, 8};
    for (int y = 0; y < 7; ++y) Place(2, y, column[y]);
    CellPtr oldTop = board->GetCell(2, 6);
    EXPECT_TRUE(board->CheckTopMatchValue(twofold::Column(2), N(8)));
    EXPECT_FALSE(board->CheckTopMatchValue(twofold::Column(2), N(4)));
    CellPtr shot = Shoot(2, 8);
    // Zero distance: stored at once with the doubled value; the resting block is gone.
    EXPECT_EQ(board->GetCell(2, 6), shot);
    EXPECT_EQ(shot->value(), N(16));
    // The test still holds the pointer, so the removal shows through IsNull and not as an empty
    // CellPtr.
    EXPECT_TRUE(Cell::IsNull(oldTop));
    EXPECT_EQ(processDone, 1);  // examined at once, nothing to merge
    EXPECT_THAT(sounds, ElementsAre("Placement"));
    EXPECT_EQ(board->GetCellCount(), 7);
    EXPECT_TRUE(created.empty());  // an in-place merge scores nothing
}

TEST_F(BoardTest, BreakAllCellRemovesLowBlocksAfterTheirDelay) {
    Place(0, 0, 2), Place(1, 0, 4), Place(2, 0, 8), Place(3, 0, 16);
    EXPECT_FLOAT_EQ(board->BreakAllCell(N(8)), 0.3f);
    // 0.18 s is before the removals and 0.28 s in total is after them, still within the 0.3 s the
    // call returned.
    RunFor(0.18);
    EXPECT_EQ(board->GetCellCount(), 4);
    RunFor(0.1);
    EXPECT_EQ(board->GetCellCount(), 1);
    EXPECT_EQ(ValueAt(3, 0), 16);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "break"), 3);
    EXPECT_EQ(processDone, 0);  // it starts no fall of its own

    Place(0, 0, 32);
    EXPECT_FLOAT_EQ(board->BreakAllCell(N(8)), 0.0f);
}

TEST_F(BoardTest, HighestBlockMarksOnlyAbove1024) {
    CellPtr a = Place(0, 0, 1024), b = Place(1, 0, 2048), c = Place(2, 0, 4096), d = Place(3, 0, 4);
    // Blocks of 1024 and more are present, yet a highest value of 1024 marks none of them. Above
    // that, blocks at or over the given value are marked and the others lose their mark: 2048
    // marks b and c, 4096 leaves c alone.
    board->UpdateHiblock(N(1024));
    for (const CellPtr& x : {a, b, c, d}) EXPECT_FALSE(x->view->hiblockShown());
    board->UpdateHiblock(N(2048));
    EXPECT_FALSE(a->view->hiblockShown());
    EXPECT_TRUE(b->view->hiblockShown());
    EXPECT_TRUE(c->view->hiblockShown());
    EXPECT_FALSE(d->view->hiblockShown());
    board->UpdateHiblock(N(4096));
    EXPECT_FALSE(b->view->hiblockShown());
    EXPECT_TRUE(c->view->hiblockShown());
}

TEST_F(BoardTest, TwoSmashesWithinTheDelayFallAsOneProcess) {
    Place(0, 0, 2), Place(0, 1, 4), Place(1, 0, 8), Place(1, 1, 16);
    engine::Vector3 p1, p2;
    EXPECT_TRUE(board->BreakCell(0, 0, p1));
    // The position handed back is in world space, so the slot's local position has to go through
    // the board's transform first.
    EXPECT_FLOAT_EQ(p1.x, board->transform()->TransformPoint(board->GetLocalPosition({0, 0})).x);
    RunFor(0.1);
    EXPECT_TRUE(board->isBoardReady());
    EXPECT_TRUE(board->BreakCell(1, 0, p2));  // accepted during the first one's delay
    EXPECT_FALSE(board->BreakCell(5, 0, p2));
    EXPECT_FALSE(board->BreakCell(2, 0, p2));  // empty slot
    // The accepted smash had filled p2, so zero here means that a refused one resets it.
    EXPECT_EQ(p2, engine::Vector3::Zero());
    EXPECT_TRUE(RunUntilDone(0));
    RunFor(1.0);
    EXPECT_EQ(processDone, 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "break"), 2);
    EXPECT_EQ(ValueAt(0, 0), 4);
    EXPECT_EQ(ValueAt(1, 0), 16);
    EXPECT_EQ(board->GetCellCount(), 2);
}

TEST_F(BoardTest, SwapIsRefusedDuringAMergeAndSettlesOnce) {
    CellPtr a = Place(0, 0, 2);
    CellPtr b = Place(4, 0, 8);
    Place(2, 0, 4);
    Shoot(2, 4);
    // Landing takes 0.5 s and the merge step another 0.35 s, so the swap is tried in the middle of
    // the merge.
    RunFor(0.65);
    ASSERT_GT(board->currentProcess(), 0);
    EXPECT_FALSE(board->Swap(a, b));
    EXPECT_TRUE(RunUntilDone(0));
    EXPECT_FALSE(board->Swap(a, a));
    EXPECT_FALSE(board->Swap(a, nullptr));
    sounds.clear();
    EXPECT_TRUE(board->Swap(a, b));
    // The shot's process is already counted, so this waits for the second ProcessDone.
    EXPECT_TRUE(RunUntilDone(1));
    RunFor(1.0);
    EXPECT_EQ(processDone, 2);
    EXPECT_EQ(ValueAt(0, 0), 8);
    EXPECT_EQ(ValueAt(4, 0), 2);
    EXPECT_THAT(sounds, ElementsAre("swap", "Placement"));
}

TEST_F(BoardTest, MergeStepWaitsItsFullDelay) {
    Place(0, 0, 2);
    Shoot(0, 2);
    while (board->currentProcess() == 0) Step();
    // Time is counted from the landing, where the loop above stopped: 0.3 s is short of the 0.35 s
    // step, and 0.37 s is past it.
    RunFor(0.3);
    EXPECT_EQ(board->currentProcess(), 1);
    RunFor(0.07);
    EXPECT_EQ(board->currentProcess(), 0);
}

TEST_F(BoardTest, MergeSwellEndsAtScaleOne) {
    Place(0, 0, 8), Place(1, 0, 2), Place(2, 0, 8);
    Place(0, 1, 2), Place(2, 1, 2);
    // The shot lands on row 1 between two blocks of 2 and above a third, giving 2 * 2 * 2 * 2 =
    // 16. It then falls to row 0 between the two 8s, which do not match, so the chain ends there.
    Shoot(1, 2);  // k = 3: three swells restart one another on the same block
    EXPECT_TRUE(RunUntilDone(0));
    ASSERT_FALSE(Cell::IsNull(board->GetCell(1, 0)));
    const auto s = board->GetCell(1, 0)->view->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 1.0f);
    EXPECT_FLOAT_EQ(s.y, 1.0f);
    EXPECT_EQ(ValueAt(1, 0), 16);
    EXPECT_TRUE(board->GetCell(1, 0)->view->text->enabled());
}

TEST_F(BoardTest, ClearBoardDuringAProcessStopsItsTimers) {
    Place(0, 0, 2);
    Shoot(0, 2);
    while (board->currentProcess() == 0) Step();
    board->ClearBoard();
    // Far longer than the 0.35 s a merge step waits, so a timer that outlived the clearing would
    // have fired by now.
    RunFor(2.0);
    EXPECT_EQ(processDone, 0);
    EXPECT_EQ(board->GetCellCount(), 0);
    EXPECT_TRUE(board->isBoardReady());
    board->CreateBoard();
    Shoot(1, 4);
    EXPECT_TRUE(RunUntilDone(0));
    EXPECT_EQ(processDone, 1);
}

}  // namespace
}  // namespace board_test
