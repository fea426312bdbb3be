// Score and highest block mirrored into the player profile.
#include <gtest/gtest.h>

#include "data/data_asset.h"
#include "data/data_manager.h"
#include "engine/core/scene.h"
#include "engine/time/clock.h"
#include "gameplay/statistics/gameplay_statistics.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// Drives a GameplayStatistics component through its setters and reads back what reaches the player
// statistics held by the data manager. The fixture loads those statistics from the profile asset
// before it creates the component, so a test starts from the asset's values. Expected and actual
// numbers go through the same compressed form, which keeps the equality checks independent of how
// a value was built.
BigNumber N(double v) {
    return BigNumber(v, 0).compressed();
}

class GameplayStatisticsTest : public ::testing::Test {
  protected:
    engine::VirtualClock clock;
    engine::Scene scene{clock};
    DataManager* data = nullptr;
    GameplayStatistics* stats = nullptr;
    void SetUp() override {
        data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->_playerStatistics = std::make_shared<PlayerStatistics>();
        // A failed load is fatal: SetUp returns with stats still null, and gtest then skips the
        // test body.
        ASSERT_TRUE(Kelvor::Data::LoadStoreAssetFile(std::string(TWOFOLD_ASSET_DIR) + "/config/profile.json",
                                                     *data->_playerStatistics));
        stats = engine::GameObject::Create("Stats")->AddComponent<GameplayStatistics>();
    }
    BigNumber Profile(const std::string& id) {
        BigNumber v;
        data->_playerStatistics->Get<BigNumber>(id, v);
        return v;
    }
};

TEST_F(GameplayStatisticsTest, ScorePastTheBestUpdatesTheStoredBestOnEveryRise) {
    stats->hiScore = N(100);
    std::vector<std::string> changed;
    using Handler = Kelvor::MVVM::ViewModel::PropertyChangedHandlers::Callback;
    stats->PropertyChanged.Add(Handler::FromCallable(
        [&](Kelvor::MVVM::ViewModel::IViewModel*, const std::string& p) { changed.push_back(p); }));
    stats->setScore(N(50));
    // 50 does not pass the 100 in hiScore, so nothing is stored.
    EXPECT_EQ(Profile(PlayerStatisticsIds::HISCORE), N(0));
    stats->setScore(N(120));
    EXPECT_EQ(Profile(PlayerStatisticsIds::HISCORE), N(120));
    stats->setScore(N(300));
    EXPECT_EQ(Profile(PlayerStatisticsIds::HISCORE), N(300));
    // The setter leaves hiScore alone, so 120 and 300 are both measured against 100 and both get
    // stored.
    EXPECT_EQ(stats->hiScore, N(100));
    EXPECT_EQ(changed, std::vector<std::string>({"score", "score", "score"}));
}

TEST_F(GameplayStatisticsTest, HighestBlockIsStoredUnlessSetAsDefault) {
    stats->SetDefaultHiBlock(N(2048));
    EXPECT_EQ(stats->HiBlockValue(), N(2048));
    EXPECT_EQ(Profile(PlayerStatisticsIds::BLOCKHIGHT), N(0));
    // The value equals the default already held, yet it must still be written to the profile.
    stats->setHiBlockValue(N(2048));
    EXPECT_EQ(Profile(PlayerStatisticsIds::BLOCKHIGHT), N(2048));
}

TEST_F(GameplayStatisticsTest, WithoutAProfileOnlyTheValuesChange) {
    data->_playerStatistics.reset();
    stats->setScore(N(10));
    stats->setHiBlockValue(N(4));
    EXPECT_EQ(stats->score(), N(10));
    EXPECT_EQ(stats->HiBlockValue(), N(4));
}

}  // namespace
