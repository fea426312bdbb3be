/*
 * Runs the rating flow in a test scene against a review service with a set latency and quota: when
 * a passive request starts, how often the sheet shows, how a failed request ends, and what an
 * active request logs and opens. The tests set the level and play time in UserStatistics, call
 * ReviewManager's static functions and let time run, since the service answers only after its
 * latency. What they see comes from the manager's flow state and the service's sheet. Preferences
 * and analytics are shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "../engine/scene_fixture.h"
#include "data/power_cut/recorded_disk.h"
#include "data/user_statistics.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/io/atomic_file.h"
#include "engine/io/save_writer.h"
#include "engine/prefs/player_prefs.h"
#include "meta/rating/review_manager.h"
#include "sdk/analytics/analytic_manager.h"
#include "services/review/review_service.h"
#include "support/temp_dir.h"

namespace {

using namespace twofold;  // NOLINT(google-build-using-namespace)

class ReviewTest : public engine_test::SceneTest {
  protected:
    // Valid for one test only: the manager is a component of the scene and goes with DestroyAll.
    ReviewManager* review = nullptr;
    services::ReviewService* service = nullptr;

    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        {
            engine::Scene::ConstructionScope scope(scene);
            engine::GameObject::Create("UserStatistics")->AddComponent<UserStatistics>();
            services::ReviewSettings s;
            // Shorter than the RunFor(1) after each request, so the answer has arrived when a test
            // looks. The quota of an hour is longer than the tests run, which puts a second
            // request in the same period.
            s.latency = 0.2;
            s.quotaSeconds = 3600;
            service = services::BuildReviewService(s);
            review = engine::GameObject::Create("ReviewManager")->AddComponent<ReviewManager>();
        }
        Step();
    }
    void TearDown() override {
        // The objects go first, so whatever they might still save on their way out is deleted too.
        scene.DestroyAll();
        engine::PlayerPrefs::DeleteAll();
        AnalyticManager::isAvaiable = false;
    }
};

TEST_F(ReviewTest, RatePassiveWaitsForFourMinutesOfPlayAtLevelOne) {
    // At level 1 the limit of 240 seconds is itself enough, level 2 needs no play time, and at
    // level 0 200 seconds do not start a request.
    const struct {
        int level;
        float played;
        bool starts;
    } cases[] = {{1, 180, false}, {1, 240, true}, {2, 0, true}, {0, 200, false}};
    for (const auto& c : cases) {
        UserStatistics::SetLevel(c.level);
        UserStatistics::SetTimePlay(c.played);
        // One manager serves all four cases, so its running count is compared with the value
        // before each call.
        const int before = review->passiveRequests;
        ReviewManager::RatePassive();
        EXPECT_EQ(review->passiveRequests - before, c.starts ? 1 : 0) << c.level << " " << c.played;
        RunFor(1);
        // Two cases start a request within one quota period, so the second brings no sheet to
        // close. It still counts as a request.
        if (service->sheetShown()) service->CloseSheet();
        RunFor(0.5);
    }
}

// The service shows its sheet once per quota period and declines quietly after that; the game
// records nothing either way.
TEST_F(ReviewTest, TheSheetShowsOncePerQuotaPeriod) {
    UserStatistics::SetLevel(3);
    ReviewManager::RatePassive();
    RunFor(1);
    ASSERT_TRUE(service->sheetShown());
    service->PickStars(4);
    EXPECT_EQ(service->stars(), 4);
    service->CloseSheet();
    RunFor(0.5);
    EXPECT_FALSE(review->flowRunning());

    ReviewManager::RatePassive();
    RunFor(1);
    EXPECT_FALSE(service->sheetShown());
    EXPECT_FALSE(review->flowRunning());
    // Neither showing the sheet nor picking stars marks the game as rated.
    EXPECT_FALSE(ReviewManager::isRate());
}

// In a window the quota's file reaches the disk on the save writer's worker, a while after the sheet
// showed: a request in between still finds the quota taken.
TEST_F(ReviewTest, TheQuotaHoldsWhileItsFileIsStillOnTheWayToTheDisk) {
    test_support::TempDir dir{"twofold-review"};
    service->settings.stateFile = (dir.path() / "review_quota.json").string();
    power_cut::RecordingFileOps slowDisk;
    slowDisk.flushDelay = std::chrono::milliseconds(300);
    // Installed before background flushing starts, so that the worker's writes go through the slow
    // disk.
    engine::SetFileOpsForTests(&slowDisk);
    engine::SaveWriter::FlushInBackground(true);
    UserStatistics::SetLevel(3);
    ReviewManager::RatePassive();
    RunFor(1);
    ASSERT_TRUE(service->sheetShown());
    service->CloseSheet();
    RunFor(0.5);
    // Proves the premise: with the file already written, the second request would not show that
    // the quota holds without it.
    ASSERT_FALSE(engine::FileExists(service->settings.stateFile)) << "the disk was not slow enough to tell";

    ReviewManager::RatePassive();
    RunFor(1);
    EXPECT_FALSE(service->sheetShown()) << "shown again before the quota's file was on the disk";
    // `slowDisk` is a local object the worker writes through, so background flushing ends before
    // the file operations are put back. The file must exist by then: the write was late, not lost.
    engine::SaveWriter::FlushInBackground(false);  // after the last flush
    engine::SetFileOpsForTests(nullptr);
    EXPECT_TRUE(engine::FileExists(service->settings.stateFile));
}

TEST_F(ReviewTest, ARequestFailureEndsTheFlowSilently) {
    service->settings.requestFailure = true;
    UserStatistics::SetLevel(3);
    ReviewManager::RatePassive();
    RunFor(1);
    EXPECT_FALSE(service->sheetShown());
    // A flow still marked as running would mean the manager waits for an answer that has already
    // failed.
    EXPECT_FALSE(review->flowRunning());
}

TEST_F(ReviewTest, RateActiveWithoutNavigatingLogsRateAndSetsTheFlag) {
    AnalyticManager::isAvaiable = true;
    // The list of recent events is shared, so it is emptied for the exact count of one below.
    AnalyticManager::Recent().clear();
    // Opened addresses are kept for the whole process; the test compares against this count
    // instead of expecting an empty list.
    const size_t opened = engine::Application::openedUrls().size();
    ReviewManager::RateActive(false);
    EXPECT_TRUE(ReviewManager::isRate());
    ASSERT_EQ(AnalyticManager::Recent().size(), 1u);
    EXPECT_EQ(AnalyticManager::Recent()[0].name, "Rate");
    EXPECT_EQ(engine::Application::openedUrls().size(), opened);

    ReviewManager::RateActive(true);
    ASSERT_EQ(engine::Application::openedUrls().size(), opened + 1);
    EXPECT_EQ(engine::Application::openedUrls().back(),
              "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
}

}  // namespace
