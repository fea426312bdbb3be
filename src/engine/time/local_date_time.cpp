/*
 * Does calendar arithmetic by turning dates into day counts and back, and keeps the process-wide
 * setting for what LocalClock reports. Adding seconds splits off whole days and passes them to
 * AddDays, which goes through DaysFromCivil and CivilFromDays, so month ends and leap years are
 * handled in one place. Now picks between a followed start time, a fixed time and the system's
 * time, under the mutex that Set and Follow also take.
 */
#include "engine/time/local_date_time.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Guards both Fixed() and Elapsed(); hold it for any access to either. As function statics they
// are built on first use, so other static initialisers may call the clock.
std::mutex& FixedMutex() {
    static std::mutex m;
    return m;
}
std::optional<LocalDateTime>& Fixed() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}
// With Follow: the seconds to add to Fixed().
std::function<double()>& Elapsed() {
    static std::function<double()> elapsed;
    return elapsed;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March here, so a leap day falls at the year's end and shifts no later
    // month. January and February belong to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted by 399 to round down: year -1
    // lands in era -1. An era is 400 years, or 146097 days.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Days before the month, with March as month 0. 1970-01-01 becomes month 10 of 1969: doy 306,
    // doe 135080, and with era 4 the sum is 719468, which the last line subtracts to give 0.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days gathered so far before dividing by 365. Day 0 has doe 135080, so
    // this is 134991 / 365 = 369, and the steps below lead back to 1970-01-01.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Checks each character first, because from_chars alone would accept a minus sign or stop early at
// "1x".
bool ReadNumber(std::string_view text, size_t at, size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    for (size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    const auto r = std::from_chars(text.data() + at, text.data() + at + digits, out);
    return r.ec == std::errc();
}

}  // namespace

int LocalDateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

long long LocalDateTime::DayNumber() const {
    return DaysFromCivil(year, month, day);
}

LocalDateTime LocalDateTime::AddDays(int days) const {
    LocalDateTime out = *this;
    CivilFromDays(DaysFromCivil(year, month, day) + days, out.year, out.month, out.day);
    return out;
}

long long LocalDateTime::SecondsSinceEpoch() const {
    return DayNumber() * 86400 + (static_cast<long long>(hour) * 60 + minute) * 60 + second;
}

LocalDateTime LocalDateTime::AddSeconds(long long seconds) const {
    constexpr long long kDay = 24 * 60 * 60;
    long long total = (static_cast<long long>(hour) * 60 + minute) * 60 + second + seconds;
    // Division and remainder truncate towards zero, so a negative remainder borrows a day:
    // 00:00:30 minus 60 seconds gives -30, which becomes 86370 and 23:59:30 on the day before.
    long long days = total / kDay;
    total %= kDay;
    if (total < 0) {
        total += kDay;
        --days;
    }
    LocalDateTime out = AddDays(static_cast<int>(days));
    out.hour = static_cast<int>(total / 3600);
    out.minute = static_cast<int>(total / 60 % 60);
    out.second = static_cast<int>(total % 60);
    return out;
}

std::string LocalDateTime::ToText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buffer;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // The length test comes first and keeps the fixed indexes within the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    LocalDateTime t;
    if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) ||
        !ReadNumber(text, 8, 2, t.day) || !ReadNumber(text, 11, 2, t.hour) ||
        !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second))
        return std::nullopt;
    // The month is checked before DaysInMonth uses it as an index. Hour, minute and second need no
    // lower bound, as ReadNumber lets no sign through.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

LocalDateTime LocalClock::Now() {
    {
        const std::lock_guard<std::mutex> lock(FixedMutex());
        if (Fixed() && Elapsed()) {
            // Runs with the mutex held, so the function given to Follow must not call Now, Set or
            // Follow itself. Fractions are dropped (59.9 adds 59 seconds), and negative readings
            // add nothing.
            const double elapsed = Elapsed()();
            return Fixed()->AddSeconds(elapsed > 0 ? static_cast<long long>(elapsed) : 0);
        }
        if (Fixed()) return *Fixed();
    }
    return SystemNow();
}

LocalDateTime LocalClock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void LocalClock::Set(std::optional<LocalDateTime> fixed) {
    const std::lock_guard<std::mutex> lock(FixedMutex());
    Fixed() = fixed;
    // Without this, Now would go on adding elapsed time to the new value. With an empty `fixed`,
    // Now falls through to the system's time.
    Elapsed() = nullptr;
}

void LocalClock::Follow(LocalDateTime start, std::function<double()> elapsedSeconds) {
    // Both values change under one lock, so Now cannot pair the new start with the old function.
    const std::lock_guard<std::mutex> lock(FixedMutex());
    Fixed() = start;
    Elapsed() = std::move(elapsedSeconds);
}

}  // namespace engine
