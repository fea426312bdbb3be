// Routines: waits in scaled and unscaled time, nesting, values, and ownership by a component.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"
#include "engine/time/time.h"

namespace {

using namespace engine;
using engine_test::SceneTest;

// Adds no behaviour; it gives routines an owner to start on and to be stopped with.
class Host : public Component {};

// Shared by Inner and Outer. The order checks compare the whole list, so it has to be empty when a
// test starts.
std::vector<std::string> g_steps;

Routine Inner() {
    g_steps.push_back("inner-start");
    co_await Seconds(0.1f);
    g_steps.push_back("inner-end");
}

Coroutine<int> Answer() {
    co_await NextFrame();
    co_return 42;
}

// Chains three kinds of wait: a frame, a nested routine and a nested routine with a value. The
// target of got must outlive the routine, which writes to it near its end.
Routine Outer(int* got) {
    g_steps.push_back("outer-start");
    co_await NextFrame();
    g_steps.push_back("after-frame");
    co_await Inner();
    g_steps.push_back("after-inner");
    *got = co_await Answer();
    g_steps.push_back("after-answer");
}

class RoutineTest : public SceneTest {
  protected:
    void SetUp() override { g_steps.clear(); }
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFollowsItsWaits) {
    int got = 0;
    host->StartCoroutine(Outer(&got));
    EXPECT_EQ(g_steps, (std::vector<std::string>{"outer-start"}));
    // One frame ends the first wait and also carries the routine into Inner, up to its timed wait.
    Step();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"outer-start", "after-frame", "inner-start"}));
    RunFor(0.15);
    // Leaves room for the extra frame that Answer waits before it returns 42.
    Step(2);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"outer-start", "after-frame", "inner-start", "inner-end",
                                                 "after-inner", "after-answer"}));
    EXPECT_EQ(got, 42);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

// Has no end of its own, so it runs until its handle or its owner stops it. The counter must live
// that long.
Routine Counter(int* n, bool realtime) {
    for (;;) {
        if (realtime)
            co_await SecondsRealtime(0.1f);
        else
            co_await Seconds(0.1f);
        ++*n;
    }
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreTimeScale) {
    int scaled = 0, real = 0;
    host->StartCoroutine(Counter(&scaled, false));
    host->StartCoroutine(Counter(&real, true));
    Time::SetTimeScale(0);
    RunFor(1.0);
    EXPECT_EQ(scaled, 0);
    // A wait is noticed only on a frame, and the next one starts from there, so a full second may
    // hold fewer than ten waits of 0.1.
    EXPECT_GE(real, 9);
}

TEST_F(RoutineTest, StoppedWithItsComponentOnDisableAndDestroy) {
    int n = 0;
    host->StartCoroutine(Counter(&n, false));
    RunFor(0.35);
    const int before = n;
    EXPECT_GE(before, 3);
    // Deactivation removes the routine instead of pausing it, hence the count of zero below.
    host->gameObject()->SetActive(false);
    RunFor(1);
    EXPECT_EQ(n, before);
    EXPECT_EQ(scene.routines().Count(), 0u);
    EXPECT_FALSE(host->StartCoroutine(Counter(&n, false))) << "an inactive owner runs nothing";

    host->gameObject()->SetActive(true);
    int m = 0;
    auto h = host->StartCoroutine(Counter(&m, false));
    EXPECT_TRUE(h);
    RunFor(0.25);
    host->StopCoroutine(h);
    const int stopped = m;
    RunFor(0.5);
    EXPECT_EQ(m, stopped);

    // This is the only routine left running, so the zero count at the end can come only from
    // destroying its owner.
    host->StartCoroutine(Counter(&m, false));
    Destroy(host->gameObject());
    Step();
    RunFor(0.5);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

// Deactivates before its first tick, so the owner is already out while this slice is still
// running. The slice finishes and counts one tick, but the frame it then waits for never resumes
// it.
Routine Ticker(int* ticks, GameObject* toDeactivate) {
    if (toDeactivate) toDeactivate->SetActive(false);
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

class StartsOnDisable : public Component {
  public:
    int ticks = 0;
    // Here the owner is going out before the routine starts, so not even the first slice runs and
    // ticks stays 0.
    void OnDisable() override { StartCoroutine(Ticker(&ticks, nullptr)); }
};

// A routine whose first slice puts its owner away, and one started by a component that is going
// out, do not run on: routines run only while their component does.
TEST_F(RoutineTest, NoRoutineRunsOnAnOwnerThatHasGoneOut) {
    int ticks = 0;
    host->StartCoroutine(Ticker(&ticks, host->gameObject()));
    EXPECT_EQ(ticks, 1);  // the first slice ran
    Step(4);
    EXPECT_EQ(ticks, 1);

    auto* leaving = GameObject::Create("leaving")->AddComponent<StartsOnDisable>();
    leaving->SetEnabled(false);
    Step(4);
    EXPECT_EQ(leaving->ticks, 0);
}

TEST_F(RoutineTest, AwaitsATaskCompletedOnAnotherThread) {
    Task<std::string> task;
    std::string got;
    // The task and the target are parameters, not captures: a coroutine copies its parameters into
    // its own frame, while captures stay in the lambda object.
    auto waiter = [](Task<std::string> t, std::string* out) -> Routine { *out = co_await t; };
    host->StartCoroutine(waiter(task, &got));
    // The worker completes its own copy of the task, so copies must share one result. Joining
    // before the step ensures the result is set by the frame that should deliver it.
    std::thread worker([task] { task.SetResult("done"); });
    worker.join();
    Step();
    EXPECT_EQ(got, "done");
}

TEST_F(RoutineTest, StartTaskHandsBackTheRoutinesValue) {
    Task<int> t = host->StartTask(Answer());
    EXPECT_FALSE(t.IsCompleted());
    Step(2);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 42);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    bool passed = false;
    auto r = [](bool* f, bool* p) -> Routine {
        const WaitUntil flagged([f] { return *f; });
        co_await flagged;
        *p = true;
    };
    host->StartCoroutine(r(&flag, &passed));
    // Five frames with a false flag must not let it through; after the change a single frame has
    // to be enough.
    Step(5);
    EXPECT_FALSE(passed);
    flag = true;
    Step();
    EXPECT_TRUE(passed);
}

TEST(VirtualClockTest, WorkerSleepsOnVirtualTime) {
    VirtualClock clock;
    std::atomic<bool> woke{false};
    std::thread worker([&] {
        clock.SleepFor(0.5);
        woke = true;
    });
    while (clock.sleepers() == 0) std::this_thread::yield();
    // Time may move only once the worker is counted as a sleeper. If its 0.5 seconds began after
    // this advance, they would end at 0.9, the clock would stop at 0.6 and the join would hang.
    clock.Advance(0.4);
    EXPECT_FALSE(woke.load());
    clock.Advance(0.2);
    worker.join();
    EXPECT_TRUE(woke.load());
}

}  // namespace

namespace {

// Regression: GCC 12 destroys the temporaries of a co_await expression twice, so an awaited
// predicate that owns something must be a named object (temporaries no longer compile).
TEST_F(RoutineTest, NamedPredicateKeepsWhatItCapturesAliveExactlyOnce) {
    auto owned = std::make_shared<int>(1);
    auto r = [](std::shared_ptr<int> p) -> Routine {
        const WaitUntil positive([p] { return *p > 1; });
        co_await positive;
        *p = 3;
    };
    host->StartCoroutine(r(owned));
    // The value is still 1, so the routine stays suspended across frames and its captured pointer
    // must survive them.
    Step(2);
    *owned = 2;
    Step(2);
    EXPECT_EQ(*owned, 3);
    // The routine's parameter and the predicate each held a reference; once it has finished, only
    // the test's own is left.
    EXPECT_EQ(owned.use_count(), 1) << "every copy released once, none twice";
}

}  // namespace
