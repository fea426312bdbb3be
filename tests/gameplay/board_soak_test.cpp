// Thousands of random shots (and some smashes and swaps); after every process the board must be
// settled and consistent.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "board_fixture.h"
#include "game_core/queue/block_generator.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace board_test {
namespace {

// Plays 2500 seeded random turns on the full board, views included, and checks the board after
// each process. RunProcess() starts an action, waits for its ProcessDone, lets more time pass to
// catch a second one, and hands over to ExpectConsistent(), which compares blocks, slots and tiles
// on screen. An action that is refused is skipped without checks. When no column accepts the next
// value, or the board is full, it is cleared and created again, and the turn starts no process.
class BoardSoakTest : public BoardTest {
  protected:
    std::mt19937 rng{12345};
    BlockGenerator generator;

    void ExpectConsistent(int shot) {
        ASSERT_EQ(board->currentDrop(), 0) << shot;
        ASSERT_EQ(board->currentProcess(), 0) << shot;
        std::set<const Cell*> seen;
        for (int x = 0; x < Board::boardX; ++x) {
            for (int y = 0; y < Board::boardY; ++y) {
                CellPtr c = board->GetCell(x, y);
                if (!c) continue;
                ASSERT_TRUE(seen.insert(c.get()).second) << "a block in two slots, shot " << shot;
                ASSERT_EQ(c->position, (Vector2Int{x, y})) << shot;
                ASSERT_NE(c->state, Cell::State::Merged) << shot;
                if (y > 0) {
                    ASSERT_TRUE(board->GetCell(x, y - 1))
                        << "floating block at " << x << "," << y << " shot " << shot;
                }
                const engine::Vector3 at = c->view->transform()->localPosition();
                const engine::Vector3 slot = board->GetLocalPosition({x, y});
                // The tile has travelled here by animation, so its place is compared with a small
                // tolerance.
                ASSERT_NEAR(at.x, slot.x, 1e-4) << shot;
                ASSERT_NEAR(at.y, slot.y, 1e-4) << shot;
            }
        }
        // Every live block view belongs to exactly one slot: nothing drawn outside the grid.
        int views = 0;
        // A tile already queued for destruction may still be found in the scene; counting it would
        // make the totals differ.
        for (CellComponent* v : scene.FindObjectsOfType<CellComponent>())
            if (!v->gameObject()->isDestroyQueued()) ++views;
        ASSERT_EQ(views, board->GetCellCount()) << shot;
        ASSERT_EQ(board->comboController.count(), 0) << shot;
    }

    void RunProcess(int shot, const std::function<bool()>& start) {
        const int before = processDone;
        if (!start()) return;
        // 60 limits the wait, so a process that hangs fails the test instead of blocking it.
        ASSERT_TRUE(RunUntilDone(before, 60)) << "no ProcessDone, shot " << shot;
        RunFor(0.5);  // nothing may follow it
        ASSERT_EQ(processDone, before + 1) << "ProcessDone more than once, shot " << shot;
        ExpectConsistent(shot);
    }
};

TEST_F(BoardSoakTest, RandomShotsKeepTheBoardConsistent) {
    BigNumber min, max;
    generator.CalculateRateValue(N(2), min, max);
    BlockRandom::SetSeed(99);
    int processes = 0, restarts = 0, biggestCombo = 0;
    board->ProcessDone.Add([&] { ++processes; });
    // The combo is read while the merge happens, because it is back at 0 by the time RunProcess
    // returns.
    board->OnCellCreated.Add(
        [&](CellPtr) { biggestCombo = std::max(biggestCombo, board->comboController.count() + 1); });
    constexpr int kShots = 2500;
    for (int shot = 0; shot < kShots; ++shot) {
        const int dice = static_cast<int>(rng() % 20);
        // A smash rolled on an empty board, or a swap with fewer than two blocks, becomes a shot
        // through the last branch.
        if (dice == 0 && board->GetCellCount() > 0) {
            // A smash of a random block (sometimes two within the delay).
            RunProcess(shot, [&] {
                std::vector<CellPtr> blocks;
                for (const CellPtr& c : Blocks())
                    if (!Cell::IsNull(c)) blocks.push_back(c);
                CellPtr pick = blocks[rng() % blocks.size()];
                engine::Vector3 p;
                if (!board->BreakCell(pick->position.x, pick->position.y, p)) return false;
                if (rng() % 2 && blocks.size() > 1) {
                    RunFor(0.1);
                    // The first block is still on the board during its delay, so it can be picked
                    // again. The result is ignored, because one ProcessDone is expected whether or
                    // not this smash is accepted.
                    CellPtr second = blocks[rng() % blocks.size()];
                    if (!Cell::IsNull(second)) board->BreakCell(second->position.x, second->position.y, p);
                }
                return true;
            });
        } else if (dice == 1 && board->GetCellCount() > 1) {
            RunProcess(shot, [&] {
                std::vector<CellPtr> blocks;
                for (const CellPtr& c : Blocks())
                    if (!Cell::IsNull(c)) blocks.push_back(c);
                // Picking the same block twice is refused, and RunProcess then expects nothing.
                return board->Swap(blocks[rng() % blocks.size()], blocks[rng() % blocks.size()]);
            });
        } else {
            const BigNumber value = generator.RandomByRate();
            std::vector<int> columns;
            for (int x = 0; x < Board::boardX; ++x)
                if (board->CheckTopMatchValue(twofold::Column(x), value)) columns.push_back(x);
            // A full board is restarted even when a column's top equals the value and could take
            // the shot in place.
            if (columns.empty() || board->IsFullBoard()) {
                board->ClearBoard();
                Step();
                board->CreateBoard();
                ++restarts;
                continue;
            }
            RunProcess(shot, [&] {
                Shoot(columns[rng() % columns.size()], static_cast<double>(value));
                return true;
            });
        }
        // An ASSERT in the helpers ends just the helper, so the loop stops here at the first
        // broken turn.
        if (HasFatalFailure()) return;
    }
    RecordProperty("processes", processes);
    RecordProperty("restarts", restarts);
    RecordProperty("longest_combo", biggestCombo);
    // Restarts and refused swaps use up turns without a process; more than 2500 * 8 / 10 = 2000
    // must still have completed.
    EXPECT_GT(processes, kShots * 8 / 10);
    EXPECT_GT(restarts, 0);
    EXPECT_GE(biggestCombo, 3);
    // Effects are recycled: the pool never grew past what one pass can play at once.
    EXPECT_LE(fx->createdCount(), 40);
}

}  // namespace
}  // namespace board_test
