// The controller's flows on a board without screens: the booster flow's reports and payment (once
// per use, on Success; a cancel only before the pick, and unpaid), the milestones
// of a merge result, and the column a tap falls in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "data/data_asset.h"
#include "data/data_manager.h"
#include "engine/app/application.h"
#include "events/game_event_manager.h"
#include "game_core/queue/block_generator.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/controller/selection_marker.h"
#include "gameplay/statistics/gameplay_statistics.h"

namespace {

using board_test::BoardTest;
using board_test::N;
using twofold::Game;
using twofold::GameResult;
using twofold::MilestoneState;

class ControllerFlowsTest : public BoardTest {
  protected:
    std::filesystem::path dir;
    GameplayController* controller = nullptr;
    GameplayStatistics* stats = nullptr;
    PlayerStatistics* profile = nullptr;
    std::vector<ProcessResult> reports;
    int boostersUsed = 0;
    GameEvent<int32_t> useBooster = GameEvent<int32_t>::FromCallable([this](int32_t) { ++boostersUsed; });

    void SetUp() override {
        BoardTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("twofold-flows-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        auto* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->_playerStatistics = std::make_shared<PlayerStatistics>();
        ASSERT_TRUE(Kelvor::Data::LoadStoreAssetFile(std::string(TWOFOLD_ASSET_DIR) + "/config/profile.json",
                                                     *data->_playerStatistics));
        profile = data->_playerStatistics.get();

        auto* go = engine::GameObject::Create("GameplayController");
        controller = go->AddComponent<GameplayController>();
        controller->board = board;
        controller->selectFx1 = MakeSelectionMarker("selectFx1");
        controller->selectFx2 = MakeSelectionMarker("selectFx2");
        Step();  // the controller starts, and the board shows its game
        ASSERT_NE(controller->game(), nullptr);
        BeginGame(2);
        GameEventManager::RegisterInt(GameplayController::hashUseBooster(), useBooster);
    }
    void TearDown() override {
        GameEventManager::RemoveInt(GameplayController::hashUseBooster(), useBooster);
        BoardTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    // A new game on an empty board, its start block chosen: the game waits for a shot.
    void BeginGame(double highest) {
        Game::Start start;
        start.highBlock = N(highest);
        controller->game()->Begin(start);
        ASSERT_EQ(controller->game()->ChooseStartBlock(N(highest)), GameResult::Done);
    }
    // Statistics for the milestones; without them the controller never resumes play by itself.
    void AddStatistics(double highest) {
        stats = engine::GameObject::Create("GameplayStatistics")->AddComponent<GameplayStatistics>();
        stats->SetDefaultHiBlock(N(highest));
        BlockDrawRules::Default().CalculateMinMaxBlockValue(N(highest), stats->minBlockQueue,
                                                            stats->maxBlockQueue);
        controller->_statistics = stats;
    }
    UseBoosterStateDelegate Recorder() {
        return [this](ProcessResult r) { reports.push_back(r); };
    }
    // The reports so far, by name.
    std::vector<std::string> Statuses() const {
        static const char* const names[] = {"Doing", "Success", "Error", "Cancel"};
        std::vector<std::string> out;
        for (const ProcessResult& r : reports) out.emplace_back(names[static_cast<int>(r.status)]);
        return out;
    }
    void TouchSlot(int x, int y) {
        const engine::Vector3 p = board->GetLocalPosition({x, y});
        controller->PlayerTouch({p.x, p.y});
    }
    bool Shown(const engine::Ref<engine::GameObject>& marker) const { return marker && marker->activeSelf(); }
};

// A booster reports Success once per use, also when the board settles again in the same state (the
// fall after a range change): the flow pays on every Success it reports.
TEST_F(ControllerFlowsTest, EachBoosterReportsSuccessOnceAcrossRepeatedSettling) {
    for (const GamePlayState booster : {GamePlayState::SMASH, GamePlayState::SWAP}) {
        SCOPED_TRACE(std::string(GamePlayStateName(booster)));
        reports.clear();
        boostersUsed = 0;
        board->ClearBoard();
        board->CreateBoard();
        Place(0, 0, 8);
        Place(1, 0, 16);
        const std::string& id =
            booster == GamePlayState::SMASH ? PlayerStatisticsIds::SMASH : PlayerStatisticsIds::SWAP;
        profile->Set<int32_t>(id, 2);
        controller->SetState(GamePlayState::Ready);

        const int before = processDone;
        if (booster == GamePlayState::SMASH) {
            GameplayController::ActiveSmash(Recorder());
            TouchSlot(0, 0);
            TouchSlot(1, 0);  // one block per smash
            EXPECT_TRUE(Shown(controller->selectFx1));
        } else {
            GameplayController::ActiveSwap(Recorder());
            TouchSlot(0, 0);
            TouchSlot(1, 0);
            EXPECT_TRUE(Shown(controller->selectFx1) && Shown(controller->selectFx2));
        }
        EXPECT_EQ(GameplayController::state(), booster);
        ASSERT_TRUE(RunUntilDone(before));
        board->ProcessDone.Invoke();  // settles once more, still in the booster's state

        EXPECT_EQ(Statuses(), (std::vector<std::string>{"Doing", "Success"}));
        EXPECT_EQ(boostersUsed, 1);
        int32_t owned = 0;
        profile->Get<int32_t>(id, owned);
        EXPECT_EQ(owned, 1) << "paid once";
        EXPECT_FALSE(Shown(controller->selectFx1) || Shown(controller->selectFx2));
        if (booster == GamePlayState::SMASH) {
            EXPECT_EQ(ValueAt(0, 0), 0);
            EXPECT_EQ(ValueAt(1, 0), 16);
        } else {
            EXPECT_EQ(ValueAt(0, 0), 16);
            EXPECT_EQ(ValueAt(1, 0), 8);
        }
    }
}

// Before its pick a booster can be closed unpaid and play resumes; once the pick is taken the close
// is refused, and the booster ends in Success.
TEST_F(ControllerFlowsTest, ABoosterCancelsOnlyBeforeItsPick) {
    Place(0, 0, 8);
    Place(1, 0, 16);
    controller->SetState(GamePlayState::Ready);

    GameplayController::ActiveSwap(Recorder());
    TouchSlot(0, 0);
    ASSERT_TRUE(Shown(controller->selectFx1));
    GameplayController::CancelSwap();
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"Doing", "Cancel"}));
    EXPECT_EQ(GameplayController::state(), GamePlayState::Ready);
    EXPECT_FALSE(Shown(controller->selectFx1));
    EXPECT_TRUE(Cell::IsNull(controller->boosters.swap1)) << "the first pick is forgotten";

    reports.clear();
    GameplayController::ActiveSmash(Recorder());
    GameplayController::CancelSmash();
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"Doing", "Cancel"}));
    EXPECT_EQ(GameplayController::state(), GamePlayState::Ready);

    reports.clear();
    const int before = processDone;
    GameplayController::ActiveSmash(Recorder());
    TouchSlot(0, 0);
    GameplayController::CancelSmash();
    EXPECT_EQ(GameplayController::state(), GamePlayState::SMASH) << "the pick is taken";
    ASSERT_TRUE(RunUntilDone(before));
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"Doing", "Success"}));
    EXPECT_EQ(boostersUsed, 1);
}

// The flow pays for a booster once it has been used: one owned booster, else its price in coins.
// One the player can neither own nor pay for does not start, and says why.
TEST_F(ControllerFlowsTest, ABoosterIsPaidWithAnOwnedOneElseItsPriceAndRefusedWhenShort) {
    controller->boosters.prices = {100, 150};
    struct Case {
        GamePlayState booster;
        int32_t owned, coins;
        std::vector<std::string> statuses;
        int32_t ownedAfter, coinsAfter;
    };
    const Case cases[] = {
        {GamePlayState::SMASH, 2, 500, {"Doing", "Success"}, 1, 500},
        {GamePlayState::SMASH, 0, 100, {"Doing", "Success"}, 0, 0},
        {GamePlayState::SMASH, 0, 99, {"Error"}, 0, 99},
        {GamePlayState::SWAP, 1, 0, {"Doing", "Success"}, 0, 0},
        {GamePlayState::SWAP, 0, 160, {"Doing", "Success"}, 0, 10},
        {GamePlayState::SWAP, 0, 149, {"Error"}, 0, 149},
    };
    for (const Case& c : cases) {
        const bool smash = c.booster == GamePlayState::SMASH;
        const std::string& id = smash ? PlayerStatisticsIds::SMASH : PlayerStatisticsIds::SWAP;
        SCOPED_TRACE(id + " owned " + std::to_string(c.owned) + ", coins " + std::to_string(c.coins));
        reports.clear();
        board->ClearBoard();
        board->CreateBoard();
        Place(0, 0, 8);
        Place(1, 0, 16);
        profile->Set<int32_t>(id, c.owned);
        profile->Set<int32_t>(PlayerStatisticsIds::COIN, c.coins);
        controller->SetState(GamePlayState::Ready);

        const int before = processDone;
        smash ? GameplayController::ActiveSmash(Recorder()) : GameplayController::ActiveSwap(Recorder());
        if (c.statuses.front() == "Doing") {
            int32_t coins = 0;
            profile->Get<int32_t>(PlayerStatisticsIds::COIN, coins);
            EXPECT_EQ(coins, c.coins) << "nothing is paid before the booster has been used";
            TouchSlot(0, 0);
            if (!smash) TouchSlot(1, 0);
            ASSERT_TRUE(RunUntilDone(before));
        } else {
            EXPECT_EQ(reports.back().message, "Not enough coins!");
            EXPECT_EQ(GameplayController::state(), GamePlayState::Ready);
        }
        EXPECT_EQ(Statuses(), c.statuses);
        int32_t owned = 0, coins = 0;
        profile->Get<int32_t>(id, owned);
        profile->Get<int32_t>(PlayerStatisticsIds::COIN, coins);
        EXPECT_EQ(owned, c.ownedAfter);
        EXPECT_EQ(coins, c.coinsAfter);
    }
}

// A merge result above the highest block raises it; above 256 it is a new target; when the range
// of dealt blocks rises the player gets 5 coins. Every result is scored. The controller's
// statistics (what the HUD and the popups show) follow the game's milestones.
TEST_F(ControllerFlowsTest, AMergeResultRaisesTheMilestonesItReaches) {
    struct Case {
        double result;
        double highest;
        bool target, range;
        double min, max;
        int coins;
    };
    const Case cases[] = {
        {64, 128, false, false, 2, 64, 0},      // not above the highest: only scored
        {256, 256, false, false, 2, 64, 0},     // a new highest block, not yet a target
        {512, 512, true, false, 2, 64, 0},      // a target, the range stays
        {2048, 2048, true, true, 4, 128, 5},    // the range rises
        {16384, 16384, true, true, 8, 256, 5},  // by several steps at once, paid once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        AddStatistics(128);
        stats->setScore(N(0));
        BeginGame(128);
        int32_t coinsBefore = 0;
        profile->Get<int32_t>(PlayerStatisticsIds::COIN, coinsBefore);
        // A merge result counted as the board would report it, while a shot resolves.
        controller->SetState(GamePlayState::MatchProcess);
        ASSERT_EQ(controller->game()->Shoot(twofold::Column(0)), GameResult::Done);
        const MilestoneState state{N(128), stats->minBlockQueue, stats->maxBlockQueue};
        controller->game()->DeveloperMilestones(state, {N(c.result)});

        EXPECT_EQ(stats->HiBlockValue(), N(c.highest));
        EXPECT_EQ(stats->isNewTarget, c.target);
        EXPECT_EQ(stats->isNewQueue, c.range);
        EXPECT_EQ(stats->minBlockQueue, N(c.min));
        EXPECT_EQ(stats->maxBlockQueue, N(c.max));
        EXPECT_EQ(stats->score(), N(c.result));
        int32_t coins = 0;
        profile->Get<int32_t>(PlayerStatisticsIds::COIN, coins);
        EXPECT_EQ(coins - coinsBefore, c.coins);
        board->ClearBoard();
        engine::Destroy(stats->gameObject());
    }
}

// The column of a tap: the nearest column's centre decides, a tap exactly between two goes to the
// one an even number of columns from the centre, and the board may stand anywhere in the scene.
TEST_F(BoardTest, ColumnAtRoundsHalfToEvenFromTheBoardsCentre) {
    struct Case {
        float space, origin, x;
        int column;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1, 0, 0, 2},      {1, 0, 0.5f, 2},       {1, 0, -0.5f, 2},    {1, 0, 1.5f, 4},
        {1, 0, -1.5f, 0},  {1, 0, 2.49f, 4},      {1, 0, 2.6f, -1},    {1, 0, -2.6f, -1},
        {1.25f, 3, 3, 2},  {1.25f, 3, 4.875f, 4}, {1.25f, 3, 1.2f, 1}, {1.25f, -2, -4.5f, 0},
        {1, 0, 1e30f, -1}, {1, 0, nan, -1},       {0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "space " << c.space << " origin " << c.origin << " x " << c.x);
        board->cellSpace = c.space;
        board->transform()->SetPosition({c.origin, 0, 0});
        const std::optional<twofold::Column> column = board->ColumnAt({c.x, 0, 0});
        EXPECT_EQ(column ? column->index() : -1, c.column);
    }
}

}  // namespace
