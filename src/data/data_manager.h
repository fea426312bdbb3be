#pragma once
// The scene service that holds the player profile and its background shortcut (coins and boosters
// change only through the Wallet). The start-up data step (LoadGameData) belongs to the start-up
// flow.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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
    // A profile save that failed is tried again, with a growing wait. The profile's requested
    // saves are written at the end of the frame, with the stored preferences.
    void Update() override;
    void OnDisable() override;
    static void ChangeBackground(const std::string& id);

    // The start-up data step: reads the profile, reports progress to 0.5 and then in steps to 1,
    // and answers Success (a damaged or missing profile leaves the defaults and goes on). Runs as a
    // routine of the DataManager; defined with the start-up flow.
    static engine::Task<ProcessResult> LoadGameData(std::function<void(float)> progress);

    // Set when the start-up found the saved profile damaged (it was kept aside and the game goes
    // on with a fresh one). Taking it clears it, so what depends on the old profile is dropped once.
    static void NoteProfileDamaged() { profileDamaged_ = true; }
    static bool TakeProfileDamaged() { return std::exchange(profileDamaged_, false); }

  private:
    static inline bool profileDamaged_ = false;
    int frameEndToken_ = 0;
    std::shared_ptr<PlayerStatistics> writing_;  // the profile the frame-end writer takes
};

}  // namespace twofold
