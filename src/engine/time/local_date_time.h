#pragma once
// Local calendar date-times and the one clock the game reads them from. The stored text form is
// fixed ("2027-01-31T10:00:00", no zone, digits only), so saves read the same in every locale.
// The clock follows the system's local time (the time zone from the environment) unless a run
// sets it, as `--now` and tests do.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;

    int DayOfYear() const;  // 1 on 1 January
    // The calendar date as days since 1970-01-01: what "an earlier or later day" compares.
    long long DayNumber() const;
    LocalDateTime AddDays(int days) const;
    // Whole seconds later (or earlier, when negative), across days.
    LocalDateTime AddSeconds(long long seconds) const;
    std::string ToText() const;
    // Only the fixed form, with a real calendar date; anything else gives nothing.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    // Seconds since 1970-01-01T00:00:00 of the same calendar: what two local times are apart.
    long long SecondsSinceEpoch() const;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class LocalClock {
  public:
    static LocalDateTime Now();
    // The system's local time, whatever the run set.
    static LocalDateTime SystemNow();
    // A fixed local time for the rest of the run (tests, `--now`); nothing goes back to the system's.
    static void Set(std::optional<LocalDateTime> fixed);
    // From `start`, moving on with `elapsedSeconds` (a run's game clock): a recorded run and its
    // replay read the same local times on the same frames, and a long run still reaches the next
    // day. Set ends it.
    static void Follow(LocalDateTime start, std::function<double()> elapsedSeconds);
};

}  // namespace engine
