#include <chrono>

#include "ads_test_fixture.h"

namespace ads_test {

namespace {

float Clock() {
    return engine::Time::time();
}

}  // namespace

// The pacing example: once loaded, an interstitial asked for 12 s after initialisation shows; one
// asked for 5 s after the first was closed does not; one asked for 11 s after the close does.
TEST_F(AdsTest, InterstitialsArePacedFromInitialisationAndFromTheLastClose) {
    Build(QuickSettings());
    const float init = ads->lastInterstitialShowTime;
    ASSERT_TRUE(RunUntil([&] { return ads->intersitalState == PlacementState::Ready; }, 5));
    RunUntil([] { return false; }, init + 12 - Clock());
    AdsManager::ShowInterstitialAd();
    ASSERT_TRUE(RunUntil([&] { return ads->intersitalState == PlacementState::Showing; }, 1));
    EXPECT_TRUE(FullScreenShown());
    EXPECT_EQ(AdsManager::InterstitialSuccess(), 1);

    ASSERT_TRUE(service().UserClose());
    ASSERT_TRUE(RunUntil([&] { return ads->lastInterstitialShowTime > init; }, 1));
    const float closed = ads->lastInterstitialShowTime;
    // Back to NotReady a second after the close, a reload 5 s after it.
    ASSERT_TRUE(RunUntil([&] { return ads->intersitalState == PlacementState::Ready; }, 8));
    RunUntil([] { return false; }, closed + 5.2f - Clock());
    // Reloaded in time, but the gap is not over: nothing shows.
    ASSERT_EQ(ads->intersitalState, PlacementState::Ready);
    AdsManager::ShowInterstitialAd();
    RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(FullScreenShown());
    EXPECT_EQ(ads->intersitalState, PlacementState::Ready);

    RunUntil([] { return false; }, closed + 11 - Clock());
    AdsManager::ShowInterstitialAd();
    EXPECT_TRUE(RunUntil([&] { return ads->intersitalState == PlacementState::Showing; }, 1));
    EXPECT_EQ(AdsManager::InterstitialSuccess(), 2);
    EXPECT_EQ(Count("INTERSTITALS_SHOW_SUCCESS"), 2);
}

// After an orderly quit the next run shows no interstitial (one stays loaded, never shown); the
// banner and rewarded videos go on.
TEST_F(AdsTest, NoInterstitialInRunsAfterAnOrderlyQuit) {
    {
        Build(QuickSettings());
        scene.SendApplicationQuit();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstTIme"), 1);
        scene.DestroyAll();
        adapters.clear();
        messages.clear();
    }
    Build(QuickSettings());
    EXPECT_FALSE(ads->showAdsFirstTime);
    ASSERT_TRUE(RunUntil([&] { return ads->intersitalState == PlacementState::Ready; }, 5));
    RunUntil([] { return false; }, 12);
    AdsManager::ShowInterstitialAd();
    RunUntil([] { return false; }, 1);
    EXPECT_FALSE(FullScreenShown());
    EXPECT_EQ(ads->intersitalState, PlacementState::Ready);
    EXPECT_TRUE(service().bannerVisible());

    bool paid = false;
    AdsManager::ShowVideo([&](std::string, double) { paid = true; }, [](std::string) {});
    EXPECT_TRUE(RunUntil([&] { return paid; }, 8));
}

// The rewarded contract: load and show from NotReady, the success callback one second after the
// reward was earned; closing early calls neither callback.
TEST_F(AdsTest, RewardedVideoPaysOneSecondAfterTheRewardAndNeverOnAnEarlyClose) {
    Build(QuickSettings());
    float earnedAt = -1, paidAt = -1;
    int failures = 0;
    AdsManager::ShowVideo([&](std::string, double) { paidAt = Clock(); }, [&](std::string) { ++failures; });
    EXPECT_EQ(ads->rewardState, PlacementState::Requesting);
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto* p = service().presentation();
            if (p && p->rewardEarned && earnedAt < 0) earnedAt = Clock();
            return paidAt >= 0;
        },
        8));
    ASSERT_GE(earnedAt, 0);
    // The earned event travels through the service's thread and the main-thread queue: a frame
    // or two on top of the second.
    EXPECT_GE(paidAt - earnedAt, 1.0f);
    EXPECT_LE(paidAt - earnedAt, 1.1f);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(AdsManager::RewardSuccess(), 1);
    ASSERT_TRUE(service().UserClose());
    EXPECT_TRUE(RunUntil([&] { return ads->rewardState == PlacementState::NotReady; }, 2));

    AdServiceSettings early = QuickSettings();
    early.defaults.closeEarly = true;
    early.defaults.closeEarlyAfter = 1;
    service().ReplaceSettings(early);
    bool called = false;
    AdsManager::ShowVideo([&](std::string, double) { called = true; }, [&](std::string) { called = true; });
    ASSERT_TRUE(RunUntil([&] { return FullScreenShown(); }, 3));
    RunUntil([] { return false; }, 8);
    EXPECT_FALSE(FullScreenShown());
    EXPECT_FALSE(called);
    EXPECT_EQ(ads->rewardState, PlacementState::NotReady);
}

TEST_F(AdsTest, TheSecondShowVideoCallbacksWin) {
    Build(QuickSettings());
    int first = 0, second = 0;
    AdsManager::ShowVideo([&](std::string, double) { ++first; }, [&](std::string) { ++first; });
    Step();
    AdsManager::ShowVideo([&](std::string, double) { ++second; }, [&](std::string) { ++second; });
    ASSERT_TRUE(RunUntil([&] { return second > 0; }, 8));
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Count("REWARD_REQUEST"), 2);  // one request, reported by the manager and the adapter
}

// A load failure: the failure text once, REWARD_LOAD_FAILD, and the next ShowVideo asks afresh.
TEST_F(AdsTest, RewardedLoadFailureReportsAndTheNextVideoRequestsAgain) {
    AdServiceSettings s = QuickSettings();
    s.defaults.loadFailure = true;
    Build(s);
    std::vector<std::string> failures;
    AdsManager::ShowVideo([](std::string, double) {}, [&](std::string m) { failures.push_back(m); });
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }, 3));
    RunUntil([] { return false; }, 2);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "Reward ads failed to load");
    EXPECT_EQ(Count("REWARD_LOAD_FAILD"), 1);
    EXPECT_EQ(ads->rewardState, PlacementState::NotReady);

    service().ReplaceSettings(QuickSettings());
    const int requestsBefore = Count("REWARD_REQUEST");
    bool paid = false;
    AdsManager::ShowVideo([&](std::string, double) { paid = true; }, [](std::string) {});
    EXPECT_EQ(ads->rewardState, PlacementState::Requesting);
    EXPECT_EQ(Count("REWARD_REQUEST"), requestsBefore + 2);
    EXPECT_TRUE(RunUntil([&] { return paid; }, 8));
}

// A network that never fills: the manager keeps asking, and the service holds no more than the
// ads in flight, whichever way the loads fail.
TEST_F(AdsTest, FailedLoadsAreNotKeptByTheService) {
    for (const bool networkError : {false, true}) {
        SCOPED_TRACE(networkError ? "load failure" : "no fill");
        AdServiceSettings s = QuickSettings();
        if (networkError)
            s.defaults.loadFailure = true;
        else
            s.defaults.fillRate = 0;
        Build(s);
        const int requestsBefore = Count("INTERSTITALS_REQUEST") + Count("BANNER_REQUEST");
        RunUntil([] { return false; }, 60);
        EXPECT_GT(Count("INTERSTITALS_REQUEST") + Count("BANNER_REQUEST"), requestsBefore + 4);
        EXPECT_LE(service().heldAdCount(), AllUnits("a").size());
        scene.DestroyAll();
        adapters.clear();
        messages.clear();
    }
}

TEST_F(AdsTest, ShowFailureOfARewardedVideoReportsItsText) {
    AdServiceSettings s = QuickSettings();
    s.defaults.showFailure = true;
    Build(s);
    std::vector<std::string> failures;
    AdsManager::ShowVideo([](std::string, double) {}, [&](std::string m) { failures.push_back(m); });
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }, 3));
    EXPECT_EQ(failures, std::vector<std::string>{"Reward ads failed to show"});
    EXPECT_EQ(Count("REWARD_SHOW_FAILED"), 1);
    EXPECT_EQ(ads->rewardState, PlacementState::NotReady);
}

// The first adapter's banner unit fails to load: after adsDelayRequestTime the next adapter that
// serves banners takes over.
TEST_F(AdsTest, BannerFallsBackToTheNextAdapter) {
    AdServiceSettings s = QuickSettings();
    services::AdBehaviour broken = s.defaults;
    broken.loadFailure = true;
    s.units["a-banner"] = broken;
    Build(s, {AllUnits("a"), {{Placement::Type::BANNER, "b-banner"}}});
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(service().bannerVisible());
    EXPECT_EQ(ads->placementIndexs[Placement::Type::BANNER], 1);
    ASSERT_TRUE(RunUntil([&] { return service().bannerVisible(); }, 6));
    EXPECT_EQ(ads->banner.Get(), adapters[1]);
    EXPECT_TRUE(RunUntil([] { return AdsManager::BannerSuccess() == 1; }, 1));
    // The other placements stay with the first adapter.
    EXPECT_EQ(ads->GetCurrentAdsNetwork(Placement::Type::REWARD), adapters[0]);
}

// Returning to the foreground shows a loaded app-open ad younger than four hours, and a new one is
// asked for 5 s after it closes; an older one is not offered.
TEST_F(AdsTest, AppOpenAdOnReturnToTheForegroundOnlyWhileFresh) {
    Build(QuickSettings());
    auto offset = std::make_shared<std::chrono::hours>(0);
    adapters[0]->now = [offset] { return std::chrono::system_clock::now() + *offset; };
    ASSERT_TRUE(RunUntil([&] { return ads->appOpenAdState == PlacementState::Ready; }, 3));
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    ASSERT_TRUE(RunUntil([&] { return FullScreenShown(); }, 1));
    EXPECT_EQ(service().presentation()->format, services::AdFormat::AppOpen);
    RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(AdsManager::OpenAppAdSuccess(), 1);
    ASSERT_TRUE(service().UserClose());
    ASSERT_TRUE(RunUntil([&] { return ads->appOpenAdState == PlacementState::NotReady; }, 1));
    const int requests = Count("APPOPEN_REQUEST");
    RunUntil([] { return false; }, 4.5);
    EXPECT_EQ(Count("APPOPEN_REQUEST"), requests);
    ASSERT_TRUE(RunUntil([&] { return ads->appOpenAdState == PlacementState::Ready; }, 2));
    EXPECT_EQ(Count("APPOPEN_REQUEST"), requests + 1);

    *offset = std::chrono::hours(5);
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    RunUntil([] { return false; }, 1);
    EXPECT_FALSE(FullScreenShown());
    EXPECT_EQ(AdsManager::OpenAppAdSuccess(), 1);
}

TEST_F(AdsTest, TestModeRaisesItsCallbackOnceAndReachesEveryAdapter) {
    Build(QuickSettings(), {AllUnits("a"), AllUnits("b")});
    std::vector<bool> seen;
    auto listener = AdsManager::TestModeCallback.Add([&](bool v) { seen.push_back(v); });
    AdsManager::SetTestMode(true);
    AdsManager::TestModeCallback.Remove(listener);
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(AdsManager::TestMode());
    for (HouseAdNetwork* a : adapters) EXPECT_TRUE(a->isTest);
}

TEST_F(AdsTest, AdapterGetIdAndSupport) {
    Build(QuickSettings(), {{{Placement::Type::BANNER, "only-banner"}}});
    EXPECT_EQ(adapters[0]->GetID(Placement::Type::BANNER), "only-banner");
    EXPECT_EQ(adapters[0]->GetID(Placement::Type::REWARD), "");
    // No adapter serves rewarded videos: the request goes nowhere and the state returns.
    bool called = false;
    AdsManager::ShowVideo([&](std::string, double) { called = true; }, [&](std::string) { called = true; });
    EXPECT_EQ(ads->rewardState, PlacementState::NotReady);
    EXPECT_EQ(ads->appOpenAdState, PlacementState::NotReady);
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(called);
}

// An ad that expired while loaded is not kept as ready for good: showing it fails, the caller of a
// video hears so, and the interstitial is loaded afresh.
TEST_F(AdsTest, ExpiredAdsFailToShowAndAreReplaced) {
    AdServiceSettings s = QuickSettings();
    s.defaults.expirySeconds = 3;
    Build(s);
    ASSERT_TRUE(RunUntil([&] { return ads->intersitalState == PlacementState::Ready; }, 5));
    RunUntil([] { return false; }, 12);  // past the pacing gap and the ad's life
    AdsManager::ShowInterstitialAd();
    EXPECT_EQ(ads->intersitalState, PlacementState::NotReady);
    EXPECT_FALSE(FullScreenShown());
    EXPECT_TRUE(RunUntil([&] { return ads->intersitalState == PlacementState::Ready; }, 7));

    std::vector<std::string> failures;
    bool paid = false;
    ads->RequestReward(false);
    ASSERT_TRUE(RunUntil([&] { return ads->rewardState == PlacementState::Ready; }, 3));
    RunUntil([] { return false; }, 4);
    AdsManager::ShowVideo([&](std::string, double) { paid = true; },
                          [&](std::string m) { failures.push_back(m); });
    EXPECT_EQ(failures, std::vector<std::string>{"Reward ads failed to show"});
    EXPECT_EQ(ads->rewardState, PlacementState::NotReady);
    AdsManager::ShowVideo([&](std::string, double) { paid = true; },
                          [&](std::string m) { failures.push_back(m); });
    EXPECT_TRUE(RunUntil([&] { return paid; }, 6));
}

TEST_F(AdsTest, ShowRewardWithoutALoadedAdInvokesNoSlot) {
    Build(QuickSettings());
    int slots = 0;
    adapters[0]->rewardAdFailedToShow = [&] { ++slots; };
    adapters[0]->rewardAdOpened = [&] { ++slots; };
    adapters[0]->ShowReward();
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(slots, 0);
    EXPECT_FALSE(FullScreenShown());
}

}  // namespace ads_test
