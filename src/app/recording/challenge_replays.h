#pragma once
// The replay of each day's best daily-challenge run, kept as replays/challenge-YYYY-MM-DD.tfr in
// the data folder: the run's recording from its launch up to the end of the frame the try ended
// on (so it replays from the same start, exactly), watched from the frame the run took the try up
// on. One file a date, the last 30 days (as the challenge's history); a practice try replaces it
// only when it beat every earlier try of its day.
#include <optional>
#include <string>

#include "engine/time/local_date_time.h"
#include "replay/replay_recorder.h"

namespace twofold::app {

class ChallengeReplayKeeper {
  public:
    // Follows the daily challenge's tries while `recorder` records the run; `dataFolder` is the
    // run's own.
    ChallengeReplayKeeper(replay::ReplayRecorder& recorder, std::string dataFolder);
    ~ChallengeReplayKeeper();
    ChallengeReplayKeeper(const ChallengeReplayKeeper&) = delete;
    ChallengeReplayKeeper& operator=(const ChallengeReplayKeeper&) = delete;

  private:
    void TakenUp();
    void Ended(const std::string& date, bool best);

    replay::ReplayRecorder& recorder_;
    std::string folder_;                   // dataFolder/replays
    std::optional<uint32_t> taken_up_at_;  // the frame this run took the try in progress up on
};

// Removes the kept challenge replays of `folder` older than the last 30 days before `now`, but
// never that of `activeDate` (a try in progress keeps its day); other files are left alone.
void TrimChallengeReplays(const std::string& folder, const engine::LocalDateTime& now,
                          const std::string& activeDate);

}  // namespace twofold::app
