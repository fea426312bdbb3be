// The profile's requested saves: written at the end of the frame that asked, once however often it
// asked, in one commit with the stored preferences; and never lost when the game closes before
// that frame ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_asset.h"
#include "data/data_manager.h"
#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/io/file_ops.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/clock.h"
#include "game_core/wallet.h"
#include "power_cut/recorded_disk.h"
#include "support/temp_dir.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using power_cut::Op;

class DataManagerSaveTest : public ::testing::Test {
  protected:
    // Declared first and so destroyed last: the folder outlives the scene and whatever that writes
    // while closing. The clock likewise stands before the scene that is built on it.
    test_support::TempDir folder{"twofold-data-manager"};
    engine::VirtualClock clock;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(clock);
    DataManager* data = nullptr;
    power_cut::RecordingFileOps disk{1 << 20};
    int32_t startCoins = 0;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::Open((folder.path() / "prefs.json").string());
        data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->_playerStatistics = std::make_shared<PlayerStatistics>();
        ASSERT_TRUE(Kelvor::Data::LoadStoreAssetFile(std::string(TWOFOLD_ASSET_DIR) + "/config/profile.json",
                                                     *data->_playerStatistics));
        data->_playerStatistics->Get<int32_t>(PlayerStatisticsIds::COIN, startCoins);
        // The component's first frame runs before the recording disk is put in, so nothing written
        // during startup enters the counts.
        scene->RunFrame();
        engine::SetFileOpsForTests(&disk);
    }
    void TearDown() override {
        engine::SetFileOpsForTests(nullptr);
        // The scene goes before the preferences are closed, because a request still waiting is
        // written when the scene is destroyed, and that commit can include the preferences.
        scene.reset();
        engine::PlayerPrefs::Close();
    }
    size_t Count(Op::Kind kind) const {
        return static_cast<size_t>(
            std::count_if(disk.ops.begin(), disk.ops.end(), [&](const Op& o) { return o.kind == kind; }));
    }
    // Reads through a second PlayerStatistics, so the result comes from the saved file and not
    // from the coins the running profile holds in memory. The -1 remains if Get fills in nothing.
    int32_t CoinsOnDisk() {
        auto stored = std::make_unique<PlayerStatistics>();
        Kelvor::Data::LoadStoreAssetFile(std::string(TWOFOLD_ASSET_DIR) + "/config/profile.json", *stored);
        stored->Load();
        int32_t coins = -1;
        stored->Get<int32_t>(PlayerStatisticsIds::COIN, coins);
        return coins;
    }
    // As every payout does: through the wallet, which asks for a save at the frame's end.
    static void AddCoinsAndRequest(int32_t n) { ASSERT_TRUE(Wallet::Player().Earn(n, "a test").ok()); }
};

TEST_F(DataManagerSaveTest, RequestsOfAFrameAreWrittenOnceAtItsEndWithThePreferences) {
    AddCoinsAndRequest(7);
    AddCoinsAndRequest(5);
    // A preference changed in the same frame gives the commit its third file.
    engine::PlayerPrefs::SetInt("frame", 1);
    EXPECT_EQ(Count(Op::Rename), 0u) << "written before the frame ended";
    scene->RunFrame();
    EXPECT_EQ(Count(Op::Rename), 3u) << "the profile, its checksum and the preferences, once each";
    EXPECT_EQ(Count(Op::SyncFolder), 2u) << "one commit: its record, then its renames";
    // Both payouts are in the single write: 7 + 5 = 12 above the starting coins.
    EXPECT_EQ(CoinsOnDisk(), startCoins + 12);
    EXPECT_FALSE(DataManager::playerStatistics()->saveRequested());

    scene->RunFrame();
    // The count runs on from the frame before, so staying at 3 means no new rename.
    EXPECT_EQ(Count(Op::Rename), 3u) << "a frame without requests writes nothing";
}

TEST_F(DataManagerSaveTest, ARequestStillWaitingWhenTheGameClosesIsWritten) {
    AddCoinsAndRequest(9);
    // No frame runs after the request, so destroying the scene is the only thing left that can
    // write it. The preferences are still open at this point.
    scene.reset();  // closed before the frame's end
    EXPECT_EQ(CoinsOnDisk(), startCoins + 9);
}

}  // namespace
