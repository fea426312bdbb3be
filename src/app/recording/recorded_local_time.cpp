/*
 * Steers the program-wide local clock from the game clock while a RecordedLocalTime lives. The
 * constructor sets the first anchor, a replayed note or FollowSystem moves it through SetAgain,
 * and the destructor clears what was set.
 */
#include "app/recording/recorded_local_time.h"

#include <cstdlib>

namespace twofold::app {
namespace {

// The stepped clock trails the real one by up to a frame, and seconds are whole.
constexpr long long kDriftSeconds = 2;

}  // namespace

RecordedLocalTime::RecordedLocalTime(const engine::Clock& clock, const engine::LocalDateTime& start)
    : clock_(clock) {
    SetAgain({start.ToText(), clock_.Now()});
}

RecordedLocalTime::~RecordedLocalTime() {
    engine::LocalClock::Set(std::nullopt);
}

void RecordedLocalTime::SetAgain(const replay::LocalTimeAnchor& anchor) {
    const std::optional<engine::LocalDateTime> start = engine::LocalDateTime::Parse(anchor.start);
    if (!start) return;
    const engine::Clock& clock = clock_;
    const double origin = anchor.clockSeconds;
    // With an anchor at clock second 12.5 and the clock now at 15, local time is `start` plus 2.5
    // seconds. The function keeps a reference to the clock, which must outlive it.
    engine::LocalClock::Follow(*start, [&clock, origin] { return clock.Now() - origin; });
}

std::optional<replay::LocalTimeAnchor> RecordedLocalTime::FollowSystem() {
    const engine::LocalDateTime system = engine::LocalClock::SystemNow();
    if (std::llabs(system.SecondsSinceEpoch() - engine::LocalClock::Now().SecondsSinceEpoch()) <=
        kDriftSeconds)
        return std::nullopt;
    const replay::LocalTimeAnchor anchor{system.ToText(), clock_.Now()};
    SetAgain(anchor);
    return anchor;
}

}  // namespace twofold::app
