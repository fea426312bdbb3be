// Start-up: the fake progress reports its steps at fixed virtual times, and a load step's result
// decides whether the loading screen hands over.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"
#include "flow/startup/loading.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace engine;

class Host : public Component {};

class StartupTest : public engine_test::SceneTest {
  protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::mutex mutex;
    std::vector<std::pair<float, double>> reports;  // value, virtual time of the report

    std::function<void(float)> Recorder() {
        return [this](float v) {
            std::lock_guard lock(mutex);
            reports.emplace_back(v, clock.Now());
        };
    }
};

TEST_F(StartupTest, FakeProgressReportsEvenStepsFiftyMillisecondsApartThenTheEnd) {
    Task<bool> done = host->StartTask(Loading::FakeLoading(0, 1, 120, Recorder()));
    RunFor(0.3);
    ASSERT_TRUE(done.IsCompleted()) << reports.size() << " reports by " << clock.Now();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FLOAT_EQ(reports[0].first, 0.0f);
    EXPECT_FLOAT_EQ(reports[1].first, 0.5f);
    EXPECT_FLOAT_EQ(reports[2].first, 1.0f);
    // On the virtual clock the worker's steps land at the same times in every run.
    EXPECT_NEAR(reports[1].second - reports[0].second, 0.05, 1.0 / 60 + 1e-9);
}

#ifdef __EMSCRIPTEN__
// In a browser the steps wait on frames (the desktop's worker sleeps on its own): they keep to
// their times from the start, so the frames each wait ends on do not add up to a longer start.
TEST_F(StartupTest, FakeProgressOfTenStepsEndsWithinAFrameOfItsLength) {
    const double start = clock.Now();
    const double frame = 0.018;  // frames that do not divide a step: each wait ends a little late
    Task<bool> done = host->StartTask(Loading::FakeLoading(0.5f, 1, 500, Recorder()));
    RunFor(0.8, frame);
    ASSERT_TRUE(done.IsCompleted());
    std::lock_guard lock(mutex);
    ASSERT_EQ(reports.size(), 11u);
    EXPECT_FLOAT_EQ(reports.back().first, 1.0f);
    EXPECT_GE(reports.back().second - start, 0.5 - 1e-9);
    EXPECT_LE(reports.back().second - start, 0.5 + frame + 1e-9);
}
#endif

TEST_F(StartupTest, FakeProgressShorterThanOneStepReportsOnlyTheEnd) {
    Task<bool> done = host->StartTask(Loading::FakeLoading(0.2f, 0.9f, 40, Recorder()));
    Step(2);
    ASSERT_TRUE(done.IsCompleted());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].first, 0.9f);
}

TEST_F(StartupTest, AStoppedFakeProgressStopsItsWorker) {
    host->StartCoroutine(Loading::FakeLoading(0, 1, 5000, Recorder()).AsRoutine());
    RunFor(0.2);
    Destroy(host->gameObject());  // the routine goes with its component, and joins its worker
    Step();
    std::lock_guard lock(mutex);
    const size_t seen = reports.size();
    EXPECT_LT(seen, 20u);
}

TEST_F(StartupTest, OnlyASuccessfulLoadHandsOver) {
    auto* loader = GameObject::Create("loader")->AddComponent<Loading>();
    int handedOver = 0;
    Loading::Load(
        [](std::function<void(float)>) {
            return Task<ProcessResult>::FromResult(ProcessResult(ProcessResult::Status::Error, "update"));
        },
        [&](ProcessResult) { ++handedOver; }, 100);
    RunFor(0.5);
    EXPECT_EQ(handedOver, 0) << "a forced update keeps the player on the loading screen";
    EXPECT_FALSE(loader->isUpdate);

    Loading::Load(
        [](std::function<void(float)> progress) {
            progress(0.7f);
            return Task<ProcessResult>::FromResult(ProcessResult(ProcessResult::Status::Success, ""));
        },
        [&](ProcessResult) { ++handedOver; }, 100);
    Step();
    EXPECT_FLOAT_EQ(loader->process(), 0.7f) << "progress is published every frame while loading";
    RunFor(0.5);
    EXPECT_EQ(handedOver, 1);
}

}  // namespace
