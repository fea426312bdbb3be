// The queue: layout, readiness window and test sequence of a queue on its own; a queue showing a
// game: its views follow the game's values, a shot's view goes to the board, a renew cut short by
// a shot leaves no whitened block.
#include <gmock/gmock.h>

#include "board_fixture.h"
#include "game_core/game.h"
#include "gameplay/queue/cell_queue_controller.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace board_test {
namespace {

// Exercises a block queue in two setups. In the first, tests drive the queue directly:
// CreateStartQueue fills it, GetCell takes the head and deals a replacement, and the generator is
// shared with it. In the second, a Game holds the values while board and queue follow it, so a
// shot goes through the game and the views must catch up. Both run on simulated time, so the waits
// between calls belong to each test: too short a wait leaves the queue refusing, or a slide
// unfinished.
class QueueTest : public BoardTest {
  protected:
    CellQueueController* queue = nullptr;
    std::shared_ptr<BlockGenerator> generator = std::make_shared<BlockGenerator>();
    void SetUp() override {
        BoardTest::SetUp();
        BigNumber min, max;
        // Done before Init hands the generator to the queue. The two results are not read
        // afterwards.
        generator->CalculateRateValue(N(2), min, max);
        queue = engine::GameObject::Create("Queue")->AddComponent<CellQueueController>();
        queue->Init(board->cellTemplate, board->transform(), board->cellSpace, generator);
        Step();
    }
    // Lists values head first, in the order of preShootCells, so index 0 is the next block to be
    // shot.
    std::vector<double> Values() const {
        std::vector<double> v;
        for (const CellPtr& c : queue->preShootCells) v.push_back(static_cast<double>(c->value()));
        return v;
    }
};

TEST_F(QueueTest, ReadyAgainOnlyAfterTwentyOneHundredths) {
    queue->CreateStartQueue(N(0));
    EXPECT_TRUE(queue->isReady);
    CellPtr first = queue->GetCell(nullptr);
    ASSERT_TRUE(first);
    // GetCell refills in the same call that takes the head, so the count stays at two.
    EXPECT_EQ(queue->preShootCells.size(), 2u);
    RunFor(0.19);
    EXPECT_EQ(queue->GetCell(nullptr), nullptr);
    // The refused call must not restart the wait: the queue is ready 0.23 s after the first shot,
    // though only 0.04 s after the refusal.
    RunFor(0.04);
    EXPECT_TRUE(queue->isReady);
    EXPECT_TRUE(queue->GetCell(nullptr));
}

TEST_F(QueueTest, LayoutSlidesTheNextBlockIntoTheHeadPlace) {
    queue->CreateStartQueue(N(0));
    // Both records are kept before the shot, because GetCell shifts the list: the block at index 1
    // moves to index 0 and a new one takes index 1.
    const CellPtr head = queue->preShootCells[0], next = queue->preShootCells[1];
    EXPECT_EQ(head->view->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(head->view->transform()->localScale().x, 1.0f);
    EXPECT_EQ(next->view->transform()->localPosition(), engine::Vector3(0.85f, 0.25f, 0));
    EXPECT_FLOAT_EQ(next->view->transform()->localScale().x, 0.5f);
    queue->GetCell(nullptr);
    const CellPtr added = queue->preShootCells[1];
    EXPECT_FLOAT_EQ(added->view->transform()->localScale().x, 0.0f);  // grows out of nothing
    RunFor(0.25);
    EXPECT_EQ(next->view->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(next->view->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(added->view->transform()->localScale().x, 0.5f);
    EXPECT_EQ(added->view->transform()->localPosition(), engine::Vector3(0.85f, 0.25f, 0));
}

TEST_F(QueueTest, ForcedFirstValueAndTestSequence) {
    queue->CreateStartQueue(N(512));
    EXPECT_EQ(Values()[0], 512);
    queue->Clear();
    EXPECT_TRUE(queue->preShootCells.empty());
    // An empty queue answers 0 for its top value instead of failing.
    EXPECT_EQ(queue->GetTopCellValue(), N(0));

    // Set before the queue is filled, since the first two blocks already belong to the test
    // sequence.
    queue->debugMode = true;
    queue->CreateStartQueue(N(0));
    std::vector<double> dealt = Values();
    for (int i = 0; i < 3; ++i) {
        // Without this wait GetCell would still be in its 0.2 s window and return null, which the
        // next line dereferences.
        RunFor(0.25);
        queue->GetCell(nullptr)->GC();
        // Each shot adds one dealt block at the back, so the starting 2, 2 is followed by 4, 8 and
        // 16.
        dealt.push_back(Values().back());
    }
    EXPECT_THAT(dealt, ::testing::ElementsAre(2, 2, 4, 8, 16));
}

TEST_F(QueueTest, ShotBlockLeavesTheQueueForTheBoard) {
    queue->CreateStartQueue(N(0));
    CellPtr block = queue->GetCell(nullptr);
    const double v = static_cast<double>(block->value());
    board->MoveCell(block, twofold::Column(1));
    EXPECT_TRUE(RunUntilDone(0));
    EXPECT_EQ(ValueAt(1, 0), v);
    EXPECT_EQ(block->view->transform()->parent(), board->transform());
}

// A queue and a board showing one game on the board's timers.
class FollowingQueueTest : public QueueTest {
  protected:
    // Owned here, while board and queue are handed only a raw pointer to it.
    std::unique_ptr<Game> game;
    void SetUp() override {
        QueueTest::SetUp();
        board->queue = queue;
        game = std::make_unique<Game>(board->clock(), BlockDrawRules::Default());
        board->Follow(game.get());
        queue->Follow(game.get());
        // Seeded before Begin, so that the same blocks are dealt on each run.
        BlockRandom::SetSeed(9);
        game->Begin({});
        ASSERT_EQ(game->ChooseStartBlock(N(8)), GameResult::Done);
        queue->ShowQueue();
    }
    // Detaches both followers first, while the queue and the board still exist, and only then lets
    // the base class tear down.
    void TearDown() override {
        queue->Follow(nullptr);
        board->Follow(nullptr);
        QueueTest::TearDown();
    }
    std::vector<double> GameValues() const {
        std::vector<double> v;
        for (const BigNumber& b : game->queue()) v.push_back(static_cast<double>(b));
        return v;
    }
};

TEST_F(FollowingQueueTest, ViewsFollowTheGamesQueueAndTheShotGoesToTheBoard) {
    EXPECT_EQ(Values(), GameValues());
    EXPECT_EQ(Values()[0], 8);
    const CellPtr head = queue->preShootCells[0];
    // Taken before the shot, so that RunUntilDone waits for a settling that comes after it.
    const int before = processDone;
    ASSERT_EQ(game->Shoot(Column(3)), GameResult::Done);
    EXPECT_EQ(Values(), GameValues()) << "the dealt block's view is there at once";
    EXPECT_FALSE(game->queueReady());
    ASSERT_TRUE(RunUntilDone(before));
    RunFor(0.25);
    EXPECT_TRUE(game->queueReady());
    EXPECT_EQ(board->GetCell(3, 0), head) << "the head's own record and view show the shot block";
    EXPECT_EQ(head->view->transform()->parent(), board->transform());
    EXPECT_EQ(ValueAt(3, 0), 8);
}

// Shooting while the queue renews its blocks: the renew is cut short, but no block keeps the
// whitened colour of its flash.
TEST_F(FollowingQueueTest, BlocksCutOffInTheirRenewTakeTheirValuesColour) {
    game->ReplaceQueue(N(4));
    EXPECT_THAT(Values(), ::testing::ElementsAre(4, 4));
    RunFor(0.05);  // half-way into the swell towards white
    const CellPtr shot = queue->preShootCells[0];
    ASSERT_EQ(game->Shoot(Column(0)), GameResult::Done);
    RunFor(0.3);
    EXPECT_EQ(shot->view->renderColor(), shot->view->currentColor);
    // The second block was caught in the same flash but stayed in the queue and moved up to the
    // head, so it is checked as well as the shot one.
    EXPECT_EQ(queue->preShootCells[0]->view->renderColor(), queue->preShootCells[0]->view->currentColor);
}

}  // namespace
}  // namespace board_test
