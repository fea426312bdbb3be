// Thousands of random shots, smashes, swaps and clearings on the model alone; after every process
// the grid must be settled and consistent, and ProcessDone reported exactly once.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "board_model_fixture.h"
#include "game_core/queue/block_generator.h"

namespace board_model_test {
namespace {

// Plays 5000 seeded random turns on the model and reads the grid back after each turn that did not
// restart it. A turn smashes a block, swaps two, breaks the low blocks or shoots a generated value
// into a column that accepts it; if no column does, or the grid is full, it is cleared instead.
// The clock runs until no step waits, so the checks see a settled grid. Blocks() supplies the
// occupied slots for the random picks, and ExpectConsistent() compares each slot with the record
// of the block in it.
class BoardModelSoakTest : public ::testing::Test, public ModelBoard {
  protected:
    std::mt19937 rng{4242};

    void ExpectConsistent(int turn) {
        ASSERT_TRUE(model.isBoardReady()) << turn;
        ASSERT_TRUE(model.swapping().empty()) << turn;
        ASSERT_EQ(model.comboCount(), 0) << turn;
        std::set<BlockId> seen;
        for (int x = 0; x < BoardModel::boardX; ++x) {
            for (int y = 0; y < BoardModel::boardY; ++y) {
                const BlockId id = model.At(x, y);
                if (!id) continue;
                ASSERT_TRUE(seen.insert(id).second) << "a block in two slots, turn " << turn;
                const twofold::ModelBlock* b = model.Find(id);
                ASSERT_NE(b, nullptr) << turn;
                ASSERT_EQ(b->position, (twofold::Vector2Int{x, y})) << turn;
                ASSERT_NE(b->state, twofold::ModelBlock::State::Merged) << turn;
                ASSERT_TRUE(b->value > BigNumber::zero) << turn;
                // Checked on each row above the bottom one, this rules out a gap at any height,
                // since the supporting block needs support too.
                if (y > 0) {
                    ASSERT_TRUE(model.At(x, y - 1))
                        << "floating block at " << x << "," << y << " turn " << turn;
                }
            }
        }
    }

    std::vector<twofold::Vector2Int> Blocks() const {
        std::vector<twofold::Vector2Int> out;
        // Slots are numbered row by row: with five columns, slot 7 is column 7 % 5 = 2, row 7 / 5
        // = 1.
        for (int i = 0; i < BoardModel::boardX * BoardModel::boardY; ++i)
            if (model.At(i % BoardModel::boardX, i / BoardModel::boardX))
                out.push_back({i % BoardModel::boardX, i / BoardModel::boardX});
        return out;
    }
};

TEST_F(BoardModelSoakTest, RandomProcessesKeepTheGridConsistent) {
    twofold::BlockGenerator generator;
    BigNumber min, max;
    generator.CalculateRateValue(N(2), min, max);
    twofold::BlockRandom::SetSeed(31);
    int restarts = 0, longestCombo = 0, processes = 0;
    for (int turn = 0; turn < 5000; ++turn) {
        const int before = Count(Kind::ProcessDone);
        const int dice = static_cast<int>(rng() % 20);
        const auto blocks = Blocks();
        bool started = false;
        if (dice == 0 && !blocks.empty()) {
            const auto pick = blocks[rng() % blocks.size()];
            started = model.BreakCell(pick.x, pick.y);
        } else if (dice == 1 && blocks.size() > 1) {
            // Both picks can be the same block; Swap then refuses, started stays false and no
            // ProcessDone is demanded.
            const auto a = blocks[rng() % blocks.size()], b = blocks[rng() % blocks.size()];
            started = model.Swap(model.At(a), model.At(b));
        } else if (dice == 2) {
            model.BreakAllCell(N(2));
            // BreakAllCell removes after a delay and starts no fall, so the removals must run
            // before DropAll closes the gaps.
            clock.RunAll();
            model.DropAll();
            started = true;
        } else {
            const BigNumber value = generator.RandomByRate();
            std::vector<int> columns;
            for (int x = 0; x < BoardModel::boardX; ++x)
                if (model.CheckTopMatchValue(twofold::Column(x), value)) columns.push_back(x);
            if (columns.empty() || model.IsFullBoard()) {
                model.Clear();
                ++restarts;
                continue;
            }
            const BlockId id = model.NewBlock(value);
            model.Shoot(id, twofold::Column(columns[rng() % columns.size()]));
            started = true;
        }
        clock.RunAll();
        if (started) {
            ++processes;
            ASSERT_EQ(Count(Kind::ProcessDone), before + 1) << "turn " << turn;
        }
        for (const Seen& s : Of(Kind::Combo)) longestCombo = std::max(longestCombo, s.event.count);
        events.clear();
        ExpectConsistent(turn);
        // An ASSERT inside ExpectConsistent leaves just that function, so the loop has to stop
        // itself.
        if (HasFatalFailure()) return;
    }
    RecordProperty("processes", processes);
    RecordProperty("restarts", restarts);
    RecordProperty("longest_combo", longestCombo);
    // Without a restart and a chain of three steps, the run would have missed the cases it is
    // meant to reach.
    EXPECT_GT(restarts, 0);
    EXPECT_GE(longestCombo, 3);
}

}  // namespace
}  // namespace board_model_test
