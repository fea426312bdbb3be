#pragma once
// The scene service that holds the player profile and its background shortcut (coins and boosters
// change only through the Wallet). The start-up data step (LoadGameData) belongs to the start-up
// flow.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/listeners/listener_list.h"
#include "base/results/process_result.h"
#include "base/services/base_singleton.h"
#include "data/player_statistics.h"
#include "engine/routine/coroutine.h"

namespace twofold {

class DataManager : public Singleton<DataManager> {
  public:
    // The profile store asset this service holds.
    std::shared_ptr<PlayerStatistics> _playerStatistics;

    static PlayerStatistics* playerStatistics();
    // The profile's saves go through the save writer, with the stored preferences' changes; a
    // requested one still waiting when the service goes is written then.
    void OnDisable() override;
    static void ChangeBackground(const std::string& id);

    // The start-up data step: reads the profile, reports progress to 0.5 and then in steps to 1,
    // and answers Success (a damaged or missing profile leaves the defaults and goes on). Runs as a
    // routine of the DataManager; defined with the start-up flow.
    static engine::Task<ProcessResult> LoadGameData(std::function<void(float)> progress);

    // Told once the start-up has read the saved profile (or found none): what is set up from the
    // profile's values before then is set up again.
    static inline Kelvor::Data::ListenerList<> OnProfileLoaded;

    // Set when the start-up found the saved profile damaged (it was kept aside and the game goes
    // on with a fresh one). Taking it clears it, so what depends on the old profile is dropped once.
    static void NoteProfileDamaged() { profileDamaged_ = true; }
    static bool TakeProfileDamaged() { return std::exchange(profileDamaged_, false); }

  private:
    static inline bool profileDamaged_ = false;
};

}  // namespace twofold
