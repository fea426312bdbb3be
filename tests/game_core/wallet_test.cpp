// The wallet: what each payment takes and what a refusal leaves, the counts' limits, and that a
// change reaches the profile's listeners and its save file.
#include "game_core/wallet.h"

#include "game_core/start_block_purchase.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "data/data_asset.h"
#include "data/player_statistics.h"
#include "engine/app/application.h"
#include "engine/io/save_writer.h"
#include "support/temp_dir.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// The limit of the stored counts. Starting one below it leaves room for exactly one more.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Runs wallets over a real profile, without a game. All amounts live in the profile, so each check
// can make a new wallet and still see what an earlier one changed.
class WalletTest : public ::testing::Test {
  protected:
    test_support::TempDir folder{"twofold-wallet"};
    PlayerStatistics profile;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(folder.path().string());
        ASSERT_TRUE(Kelvor::Data::LoadStoreAssetFile(std::string(TWOFOLD_ASSET_DIR) + "/config/profile.json",
                                                     profile));
    }
    // The gain sound is shared by all wallets, and a test sets one that refers to its own local
    // counter. It must be removed before that counter's lifetime ends matters to a later test.
    void TearDown() override { Wallet::SetGainSound({}); }

    // Writes the profile directly, so a case can start at any amount, even next to the limit,
    // without passing the wallet's checks. Omitted boosters become 0.
    void Hold(int32_t coins, int32_t smash = 0, int32_t swap = 0) {
        profile.Set<int32_t>(PlayerStatisticsIds::COIN, coins);
        profile.Set<int32_t>(PlayerStatisticsIds::SMASH, smash);
        profile.Set<int32_t>(PlayerStatisticsIds::SWAP, swap);
    }
    // A smash costs 100 and a swap 150.
    Wallet wallet() { return Wallet(&profile, BoosterPrices{100, 150}); }
};

TEST_F(WalletTest, SpendTakesTheAmountOrNothing) {
    // The edges are spending exactly what is held, which leaves 0, and spending nothing, which
    // succeeds. A negative amount is refused; taking it as it stands would turn 200 into 205.
    const struct {
        int32_t coins, spend;
        WalletStatus status;
        int32_t after;
    } cases[] = {
        {200, 50, WalletStatus::Done, 150},          {200, 200, WalletStatus::Done, 0},
        {40, 50, WalletStatus::NotEnoughCoins, 40},  {0, 1, WalletStatus::NotEnoughCoins, 0},
        {200, -5, WalletStatus::InvalidAmount, 200}, {200, 0, WalletStatus::Done, 200},
    };
    for (const auto& c : cases) {
        Hold(c.coins);
        const WalletResult r = wallet().Spend(c.spend, "test");
        EXPECT_EQ(r.status, c.status) << c.coins << " - " << c.spend;
        // A refusal reports 0 paid, not the amount that was asked for.
        EXPECT_EQ(r.coinsPaid, r.ok() ? c.spend : 0) << c.coins << " - " << c.spend;
        EXPECT_EQ(wallet().Coins(), c.after) << c.coins << " - " << c.spend;
        // A message is present exactly when the payment was refused.
        EXPECT_EQ(r.ok(), r.Message().empty());
    }
}

TEST_F(WalletTest, EarnRefusesNegativeAmountsAndOverflowAndSoundsOnlyOnAGain) {
    int sounds = 0;
    Wallet::SetGainSound([&] { ++sounds; });
    // With one coin of room, earning 1 reaches the limit. Earning 5 is refused whole: the coins
    // stay at kMax - 1 and are not filled up to the limit. Earning 0 succeeds but is silent.
    const struct {
        int32_t coins, earn;
        WalletStatus status;
        int32_t after;
        int sounds;
    } cases[] = {
        {10, 5, WalletStatus::Done, 15, 1},
        {10, 0, WalletStatus::Done, 10, 0},
        {10, -5, WalletStatus::InvalidAmount, 10, 0},
        {kMax - 1, 1, WalletStatus::Done, kMax, 1},
        {kMax - 1, 5, WalletStatus::WouldOverflow, kMax - 1, 0},
    };
    for (const auto& c : cases) {
        Hold(c.coins);
        // Reset after Hold, so that only this case's Earn is counted.
        sounds = 0;
        EXPECT_EQ(wallet().Earn(c.earn, "test").status, c.status) << c.coins << " + " << c.earn;
        EXPECT_EQ(wallet().Coins(), c.after) << c.coins << " + " << c.earn;
        EXPECT_EQ(sounds, c.sounds) << c.coins << " + " << c.earn;
    }
}

TEST_F(WalletTest, ABoosterIsTakenFromTheOwnedOnesBeforeCoins) {
    // With 500 coins and two smashes, one smash goes and the coins stay. With none owned the price
    // is taken: 500 becomes 400. For a swap 150 coins are just enough and 149 are one short.
    const struct {
        BoosterKind kind;
        int32_t coins, owned;
        WalletStatus status;
        bool boosterUsed;
        int32_t coinsAfter, ownedAfter;
    } cases[] = {
        {BoosterKind::Smash, 500, 2, WalletStatus::Done, true, 500, 1},
        {BoosterKind::Smash, 500, 0, WalletStatus::Done, false, 400, 0},
        {BoosterKind::Swap, 150, 0, WalletStatus::Done, false, 0, 0},
        {BoosterKind::Swap, 149, 0, WalletStatus::NotEnoughCoins, false, 149, 0},
        {BoosterKind::Swap, 0, 1, WalletStatus::Done, true, 0, 0},
    };
    for (const auto& c : cases) {
        const bool smash = c.kind == BoosterKind::Smash;
        // The other kind always gets 7, a marker that shows below if the wrong booster was taken.
        Hold(c.coins, smash ? c.owned : 7, smash ? 7 : c.owned);
        const std::string label = BoosterFieldId(c.kind) + " with " + std::to_string(c.owned) + " owned, " +
                                  std::to_string(c.coins) + " coins";
        // Asked before the payment, which changes the answer: a single owned swap with no coins
        // can be used just once.
        EXPECT_EQ(wallet().CanUseBooster(c.kind), c.status == WalletStatus::Done) << label;
        const WalletResult r = wallet().UseOrBuyBooster(c.kind);
        EXPECT_EQ(r.status, c.status) << label;
        EXPECT_EQ(r.boosterUsed, c.boosterUsed) << label;
        // The drop in coins: 0 when an owned booster was used, and 0 when the payment was refused.
        EXPECT_EQ(r.coinsPaid, c.coins - c.coinsAfter) << label;
        EXPECT_EQ(wallet().Coins(), c.coinsAfter) << label;
        EXPECT_EQ(wallet().Boosters(c.kind), c.ownedAfter) << label;
        EXPECT_EQ(wallet().Boosters(smash ? BoosterKind::Swap : BoosterKind::Smash), 7) << label;
    }
}

TEST_F(WalletTest, BoostersAreAddedWithinTheLimits) {
    // The smash count has room, and 1 + 3 gives 4. The swap count is one below the limit, so
    // adding 2 would pass it.
    Hold(0, 1, kMax - 1);
    EXPECT_TRUE(wallet().AddBoosters(BoosterKind::Smash, 3).ok());
    EXPECT_EQ(wallet().Boosters(BoosterKind::Smash), 4);
    EXPECT_EQ(wallet().AddBoosters(BoosterKind::Smash, -1).status, WalletStatus::InvalidAmount);
    EXPECT_EQ(wallet().AddBoosters(BoosterKind::Swap, 2).status, WalletStatus::WouldOverflow);
    // Neither refusal changed a count.
    EXPECT_EQ(wallet().Boosters(BoosterKind::Smash), 4);
    EXPECT_EQ(wallet().Boosters(BoosterKind::Swap), kMax - 1);
}

TEST_F(WalletTest, AStartBlockIsFreeAtNoPriceAndPaidOtherwise) {
    // A price of 0 or less means free. So -10 succeeds and leaves 100 coins, whereas Spend refuses
    // a negative amount.
    const struct {
        int32_t coins, price;
        WalletStatus status;
        int32_t after;
    } cases[] = {
        {100, 0, WalletStatus::Done, 100},
        {100, -10, WalletStatus::Done, 100},
        {100, 50, WalletStatus::Done, 50},
        {30, 50, WalletStatus::NotEnoughCoins, 30},
    };
    for (const auto& c : cases) {
        Hold(c.coins);
        EXPECT_EQ(wallet().BuyStartBlock(c.price).status, c.status) << c.coins << " for " << c.price;
        EXPECT_EQ(wallet().Coins(), c.after) << c.coins << " for " << c.price;
    }
}

TEST_F(WalletTest, AConfirmedStartBlockIsSavedWithItsPaymentAndARefusalChangesNothing) {
    Hold(100);
    // A known block to start from, so the refusal can be shown to leave it alone.
    profile.Set<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, BigNumber(2, 0));
    // 400 is more than the 100 held. Both the stored block and the coins must stay as they were.
    EXPECT_EQ(ConfirmStartBlock(&profile, BigNumber(512, 0), 400).status, WalletStatus::NotEnoughCoins);
    BigNumber block;
    profile.Get<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, block);
    EXPECT_EQ(block, BigNumber(2, 0));
    EXPECT_EQ(wallet().Coins(), 100);

    ASSERT_TRUE(ConfirmStartBlock(&profile, BigNumber(32, 0), 50).ok());
    engine::SaveWriter::CommitAtFrameEnd();  // as the frame's end does
    // A second profile, so the values checked come from the save and not from the first one's
    // memory. The config is loaded first, then Load reads the saved values.
    PlayerStatistics reloaded;
    ASSERT_TRUE(
        Kelvor::Data::LoadStoreAssetFile(std::string(TWOFOLD_ASSET_DIR) + "/config/profile.json", reloaded));
    ASSERT_TRUE(reloaded.Load().Result().IsSuccess());
    reloaded.Get<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, block);
    EXPECT_EQ(block, BigNumber(32, 0)) << "the block is in the save that took its coins";
    EXPECT_EQ(Wallet(&reloaded).Coins(), 50);

    EXPECT_TRUE(ConfirmStartBlock(nullptr, BigNumber(8, 0), 0).ok()) << "a free block needs no profile";
    // With a price there must be a profile to pay from.
    EXPECT_EQ(ConfirmStartBlock(nullptr, BigNumber(32, 0), 50).status, WalletStatus::NoProfile);
}

TEST_F(WalletTest, ChangesReachTheListenersAndTheSaveFile) {
    Hold(300, 0, 0);
    std::vector<int32_t> seen;
    auto listener = engine::Delegate<void(int32_t)>::FromCallable([&](int32_t v) { seen.push_back(v); });
    ASSERT_TRUE(profile.RegisterListener<int32_t>(PlayerStatisticsIds::COIN, listener, false));
    ASSERT_TRUE(wallet().Spend(120, "test").ok());
    wallet().Earn(20, "test");
    ASSERT_FALSE(wallet().Spend(1000, "test").ok());
    ASSERT_TRUE(wallet().AddBoosters(BoosterKind::Swap, 2).ok());
    // 300 - 120 = 180, then 180 + 20 = 200. The 300 held at registration, the refused spend and
    // the added boosters do not reach the coin listener.
    EXPECT_EQ(seen, (std::vector<int32_t>{180, 200}));

    engine::SaveWriter::CommitAtFrameEnd();  // as the frame's end does
    PlayerStatistics reloaded;
    ASSERT_TRUE(
        Kelvor::Data::LoadStoreAssetFile(std::string(TWOFOLD_ASSET_DIR) + "/config/profile.json", reloaded));
    ASSERT_TRUE(reloaded.Load().Result().IsSuccess());
    const Wallet again(&reloaded);
    // The saved coins are those after the last accepted change.
    EXPECT_EQ(again.Coins(), 200);
    EXPECT_EQ(again.Boosters(BoosterKind::Swap), 2);
}

TEST_F(WalletTest, WithoutAProfileEverythingIsRefused) {
    Wallet none(nullptr);
    EXPECT_EQ(none.Coins(), 0);
    // Without a profile even a price of 0 counts as not affordable.
    EXPECT_FALSE(none.CanAfford(0));
    EXPECT_FALSE(none.CanUseBooster(BoosterKind::Smash));
    EXPECT_EQ(none.Spend(1, "test").status, WalletStatus::NoProfile);
    EXPECT_EQ(none.Earn(1, "test").status, WalletStatus::NoProfile);
    EXPECT_EQ(none.UseOrBuyBooster(BoosterKind::Swap).status, WalletStatus::NoProfile);
    EXPECT_EQ(none.AddBoosters(BoosterKind::Swap, 1).status, WalletStatus::NoProfile);
    EXPECT_EQ(none.BuyStartBlock(5).status, WalletStatus::NoProfile);
}

TEST(BoosterKindTest, FieldIdsNameTheKinds) {
    for (BoosterKind kind : {BoosterKind::Smash, BoosterKind::Swap})
        EXPECT_EQ(BoosterKindOf(BoosterFieldId(kind)), kind);
    // The round trip above would pass for any matching pair of names, so the exact texts are fixed
    // here too.
    EXPECT_EQ(BoosterFieldId(BoosterKind::Smash), "Smash");
    EXPECT_EQ(BoosterFieldId(BoosterKind::Swap), "Swap");
    // The lookup is case-sensitive, and an unknown name gives no kind instead of a default.
    EXPECT_EQ(BoosterKindOf("smash"), std::nullopt);
}

}  // namespace
