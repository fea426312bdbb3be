// The record of the highest block ever made: an old profile starts it from its current highest
// block, a loaded record is kept, and it only rises.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/data_asset.h"
#include "data/field_data.h"
#include "data/player_statistics.h"
#include "engine/app/application.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)
using namespace Kelvor::Data;

namespace {

// Values to be stored and values expected are both built here, so each has been through
// compressed() before EXPECT_EQ compares them.
BigNumber N(double v) {
    return BigNumber(v, 0).compressed();
}

struct BestBlockRecord : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's folders. The removal that follows clears what an earlier process with the
        // same id may have left.
        dir = std::filesystem::temp_directory_path() /
              ("twofold-best-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Only the asset's fields are filled in; a test that wants stored values calls Load itself.
    // The check is an EXPECT because gtest's ASSERT macros return without a value, which a
    // function with a result can't do.
    static std::unique_ptr<PlayerStatistics> FreshProfile() {
        auto p = std::make_unique<PlayerStatistics>();
        EXPECT_TRUE(LoadStoreAssetFile(TWOFOLD_ASSET_DIR "/config/profile.json", *p));
        return p;
    }
    static BigNumber Best(PlayerStatistics& p) {
        BigNumber b;
        EXPECT_TRUE(p.Get<BigNumber>(PlayerStatisticsIds::BESTBLOCK, b));
        return b;
    }
};

// The record after loading is the larger of the two stored values: 8 with 2048 gives 2048, 4096
// with 512 gives 4096, and without a stored record 1024 is taken from the block alone.
TEST_F(BestBlockRecord, ALoadedProfileStartsTheRecordFromItsHighestBlock) {
    struct Case {
        const char* name;
        double blockHight;
        std::optional<double> stored;
        double best;
    } cases[] = {
        {"a profile from before the record", 1024, std::nullopt, 1024},
        {"a record above the current game", 8, 2048, 2048},
        {"a record below the current game", 4096, 512, 4096},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "db1.db");
        {
            DataSave old;  // the fields an older build wrote
            old.fileName = "db1";
            old.Add(std::make_unique<SaveBigNumber>(PlayerStatisticsIds::BLOCKHIGHT, BigNumber()));
            // Without a stored value the field is left out altogether, so the file has no such
            // entry instead of one holding zero.
            if (c.stored)
                old.Add(std::make_unique<SaveBigNumber>(PlayerStatisticsIds::BESTBLOCK, BigNumber()));
            old.Set<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, N(c.blockHight));
            if (c.stored) old.Set<BigNumber>(PlayerStatisticsIds::BESTBLOCK, N(*c.stored));
            old.SetChangeAllAndSave();
        }
        auto profile = FreshProfile();
        ASSERT_TRUE(profile->Load().Result().IsSuccess()) << c.name;
        EXPECT_EQ(Best(*profile), N(c.best)) << c.name;
    }
}

TEST_F(BestBlockRecord, RisesAndNeverFalls) {
    auto profile = FreshProfile();
    EXPECT_EQ(Best(*profile), BigNumber::zero);
    profile->RaiseBestBlock(N(512));
    EXPECT_EQ(Best(*profile), N(512));
    profile->RaiseBestBlock(N(2));  // a new game's first block
    EXPECT_EQ(Best(*profile), N(512));
}

}  // namespace
