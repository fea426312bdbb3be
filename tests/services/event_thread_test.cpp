// The thread outside services raise their events on, and the clocks its waits sleep on.
#include "services/common/event_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/time/clock.h"

namespace {

using twofold::services::EventThread;

// A job posted for sooner than the thread already sleeps towards runs at its own time, not when
// the later job wakes the thread.
TEST(EventThreadTest, ASoonerJobPostedDuringALongWaitRunsOnTime) {
    engine::VirtualClock clock;
    std::mutex mutex;
    std::vector<std::string> ran;
    auto note = [&](const char* what) {
        return [&, what] {
            std::lock_guard lock(mutex);
            ran.push_back(what + std::string("@") + std::to_string(static_cast<int>(clock.Now())));
        };
    };
    EventThread events(clock);
    events.Post(10, note("late"));
    while (clock.sleepers() == 0) std::this_thread::yield();
    events.Post(1, note("soon"));
    for (int i = 0; i < 12; ++i) {
        clock.Advance(1);
        clock.Advance(0);  // lets the woken thread finish what fell due
    }
    events.Stop();
    EXPECT_EQ(ran, (std::vector<std::string>{"soon@1", "late@10"}));
}

// Stopping must not wait out a long sleep, on either clock.
TEST(EventThreadTest, StopEndsALongWaitAtOnce) {
    engine::RealClock real;
    engine::VirtualClock virtualClock;
    for (engine::Clock* clock :
         {static_cast<engine::Clock*>(&real), static_cast<engine::Clock*>(&virtualClock)}) {
        std::atomic<bool> ran{false};
        EventThread events(*clock);
        events.Post(3600, [&] { ran = true; });
        events.Stop();  // hangs for an hour if the sleep cannot be cut short
        EXPECT_FALSE(ran.load());
    }
}

TEST(RealClockTest, ACancelledSleeperWakesWithoutWaitingOutItsTime) {
    engine::RealClock clock;
    std::atomic<bool> cancel{false};
    std::thread sleeper([&] { clock.SleepFor(3600, &cancel); });
    cancel = true;
    clock.WakeSleepers();
    sleeper.join();  // hangs for an hour if the wake-up is lost
    SUCCEED();
}

}  // namespace
