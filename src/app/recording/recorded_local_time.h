#pragma once
// The local time of a recorded run and of its replay: from the run's start on the game clock, so
// both read the same time on the same frame. A window's run follows the system again when the two
// part (the computer slept, its clock or time zone was changed) and notes where in the recording,
// which its replay then sets on the same frame.
#include <optional>

#include "engine/time/clock.h"
#include "engine/time/local_date_time.h"
#include "replay/replay_file.h"

namespace twofold::app {

class RecordedLocalTime {
  public:
    RecordedLocalTime(const engine::Clock& clock, const engine::LocalDateTime& start);
    ~RecordedLocalTime();
    RecordedLocalTime(const RecordedLocalTime&) = delete;
    RecordedLocalTime& operator=(const RecordedLocalTime&) = delete;

    // Follows `anchor` from here on (a replayed note).
    void SetAgain(const replay::LocalTimeAnchor& anchor);
    // After a frame's clock steps: when the system's local time is more than a moment away from
    // the one followed, follows it from now on and answers the anchor to note.
    std::optional<replay::LocalTimeAnchor> FollowSystem();

  private:
    const engine::Clock& clock_;
};

}  // namespace twofold::app
