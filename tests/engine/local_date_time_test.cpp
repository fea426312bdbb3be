/*
 * Checks a calendar value without a time zone, and the clock that hands it out. Text is parsed
 * strictly and written back in the same form, and arithmetic carries through days, months and leap
 * years. The clock is process-wide state that can be fixed, tied to a counter of seconds or
 * released, so the tests that change it end by clearing it.
 */
#include "engine/time/local_date_time.h"

#include <gtest/gtest.h>

namespace {

using engine::LocalDateTime;

TEST(LocalDateTime, ReadsOnlyTheFixedFormWithARealDate) {
    // Several entries have the right length of 19 characters and fail on a separator, a sign or a
    // letter, so checking the length alone would not do.
    const char* refused[] = {
        "",
        "2027-02-29T10:00:00",  // not a leap year
        "2027-13-01T10:00:00",
        "2027-04-31T10:00:00",
        "2027-01-00T10:00:00",
        "2027-01-31T24:00:00",
        "2027-01-31T10:60:00",
        "2027-01-31 10:00:00",
        "2027-01-31T10:00:00Z",
        "1/31/2027 10:00:00 AM",
        "31.01.2027 10:00:00",
        "2027-1-31T10:00:000",
        "+027-01-31T10:00:00",
        "2027-01-31T1a:00:00",
    };
    for (const char* text : refused) EXPECT_FALSE(LocalDateTime::Parse(text)) << text;
    const auto leap = LocalDateTime::Parse("2028-02-29T23:59:59");
    ASSERT_TRUE(leap);
    EXPECT_EQ(*leap, (LocalDateTime{2028, 2, 29, 23, 59, 59}));
    EXPECT_EQ(leap->ToText(), "2028-02-29T23:59:59");
    EXPECT_EQ(LocalDateTime{}.ToText(), "1970-01-01T00:00:00");
}

TEST(LocalDateTime, DaysCrossMonthsAndYears) {
    const LocalDateTime jan31{2027, 1, 31, 10, 0, 0};
    EXPECT_EQ(jan31.AddDays(1), (LocalDateTime{2027, 2, 1, 10, 0, 0}));
    EXPECT_EQ((LocalDateTime{2026, 12, 31, 8, 0, 0}).AddDays(1), (LocalDateTime{2027, 1, 1, 8, 0, 0}));
    EXPECT_EQ((LocalDateTime{2028, 2, 28, 0, 0, 0}).AddDays(1), (LocalDateTime{2028, 2, 29, 0, 0, 0}));
    EXPECT_EQ((LocalDateTime{2027, 3, 1, 0, 0, 0}).AddDays(-1), (LocalDateTime{2027, 2, 28, 0, 0, 0}));
    EXPECT_EQ(jan31.DayOfYear(), 31);
    EXPECT_EQ((LocalDateTime{2027, 12, 31, 0, 0, 0}).DayOfYear(), 365);
    EXPECT_EQ((LocalDateTime{2028, 12, 31, 0, 0, 0}).DayOfYear(), 366);
    EXPECT_EQ((LocalDateTime{2027, 12, 31, 23, 59, 30}).AddSeconds(45),
              (LocalDateTime{2028, 1, 1, 0, 0, 15}));
    EXPECT_EQ((LocalDateTime{2027, 3, 1, 0, 0, 10}).AddSeconds(-20),
              (LocalDateTime{2027, 2, 28, 23, 59, 50}));
    // Three days lead from January 31 to February 3, and 3661 seconds are 1 h 1 min 1 s, which
    // makes 10:00:00 into 11:01:01.
    EXPECT_EQ(jan31.AddSeconds(3 * 86400 + 3661), (LocalDateTime{2027, 2, 3, 11, 1, 1}));
}

TEST(LocalClock, AFixedTimeHoldsUntilCleared) {
    const LocalDateTime fixed{2027, 1, 31, 10, 0, 0};
    engine::LocalClock::Set(fixed);
    EXPECT_EQ(engine::LocalClock::Now(), fixed);
    engine::LocalClock::Set(std::nullopt);
    // The real time cannot be known here, so a lower bound on the year shows that the fixed one is
    // gone.
    EXPECT_GE(engine::LocalClock::Now().year, 2024);
}

TEST(LocalClock, AFollowedTimeMovesOnWithItsClockInWholeSeconds) {
    double seconds = 0;
    // The lambda refers to a local variable, so the following must end before this test returns.
    engine::LocalClock::Follow({2027, 1, 31, 23, 59, 58}, [&seconds] { return seconds; });
    EXPECT_EQ(engine::LocalClock::Now(), (LocalDateTime{2027, 1, 31, 23, 59, 58}));
    // Fractions are dropped, not rounded: 1.99 counts as 1 and gives 23:59:59, while 2.5 counts as
    // 2 and reaches midnight.
    seconds = 1.99;
    EXPECT_EQ(engine::LocalClock::Now(), (LocalDateTime{2027, 1, 31, 23, 59, 59}));
    seconds = 2.5;
    EXPECT_EQ(engine::LocalClock::Now(), (LocalDateTime{2027, 2, 1, 0, 0, 0})) << "midnight comes";
    engine::LocalClock::Set(LocalDateTime{2027, 1, 31, 10, 0, 0});
    seconds = 100;
    EXPECT_EQ(engine::LocalClock::Now(), (LocalDateTime{2027, 1, 31, 10, 0, 0})) << "Set ends the following";
    engine::LocalClock::Set(std::nullopt);
}

}  // namespace
