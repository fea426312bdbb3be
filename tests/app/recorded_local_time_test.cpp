// The local time of a recorded run: it moves on with the run's clock from its start, follows the
// system's again when the two part (as after a suspended computer) and answers where, and a
// replay that sets that anchor on the same clock reads the same times.
#include "app/recording/recorded_local_time.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/time/clock.h"
#include "engine/time/local_date_time.h"

namespace {

using engine::LocalClock;
using engine::LocalDateTime;

TEST(RecordedLocalTime, MovesOnWithTheClockAndFollowsTheSystemWhenTheyPart) {
    engine::VirtualClock clock;
    clock.Advance(5);
    const LocalDateTime system = LocalClock::SystemNow();
    {
        twofold::app::RecordedLocalTime local(clock, system);
        clock.Advance(1.5);
        EXPECT_LE(LocalClock::Now().SecondsSinceEpoch() - system.SecondsSinceEpoch(), 2);
        EXPECT_FALSE(local.FollowSystem()) << "in step with the system: nothing to note";
    }
    EXPECT_GE(LocalClock::Now().year, 2024) << "gone with it: the system's time again";

    // Started a day off (the system's clock moved while the computer slept).
    twofold::app::RecordedLocalTime local(clock, system.AddDays(-1));
    const std::optional<twofold::replay::LocalTimeAnchor> anchor = local.FollowSystem();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->clockSeconds, clock.Now());
    EXPECT_LE(LocalClock::Now().SecondsSinceEpoch() - LocalClock::SystemNow().SecondsSinceEpoch(), 2);
    EXPECT_FALSE(local.FollowSystem());

    // A replay sets the anchor from its own clock's start: the same readings on the same clock.
    engine::VirtualClock replayed;
    twofold::app::RecordedLocalTime again(replayed, {2027, 1, 31, 23, 59, 0});
    again.SetAgain({"2027-01-31T23:59:50", 10});
    replayed.Advance(10);
    EXPECT_EQ(LocalClock::Now(), (LocalDateTime{2027, 1, 31, 23, 59, 50}));
    replayed.Advance(12.5);
    EXPECT_EQ(LocalClock::Now(), (LocalDateTime{2027, 2, 1, 0, 0, 2}));
}

}  // namespace
