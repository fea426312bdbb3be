#pragma once
// The player's lifetime counters beyond the profile's best score and best block: what the
// statistics screen shows and the achievements are reached by. Each is a stored preference of its
// own ("stats-..."); a profile from before they existed starts every one at zero.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game_core/play_event.h"

namespace twofold {

class Game;

struct LifetimeStats {
    int32_t gamesPlayed = 0;   // fresh games that got their first shot
    int32_t gamesOver = 0;     // games that ended on a full board
    int32_t longestChain = 0;  // the most merges one shot (or one booster) set off
    int32_t merges = 0;
    int32_t smashes = 0;
    int32_t swaps = 0;
    int32_t wins = 0;                // games over that had made a 2048 or higher
    int32_t bestNoBoosterScore = 0;  // best final score of a game without a smash or swap
    int32_t challengesPlayed = 0;    // counted daily-challenge tries
    float playSeconds = 0;           // time in play (not paused, not on a menu)
    int32_t daysPlayed = 0;          // calendar days with at least one shot
    std::string lastDayPlayed;       // "2027-01-31" of the last such day

    static LifetimeStats Load();
    void Save() const;
    friend bool operator==(const LifetimeStats&, const LifetimeStats&) = default;
};

// The keys the counters are stored under, in the order the statistics screen lists them.
std::vector<std::string> LifetimeStatsKeys();

// Keeps LifetimeStats up to date from one game's event stream (the game is asked what it holds
// when an event alone does not say: the board at a first shot, the score at the end).
class LifetimeStatsRecorder {
  public:
    // The first local date a shot is made on counts as a played day.
    void OnEvent(const PlayEvent& e, const Game& game, LifetimeStats& stats, const std::string& today);

  private:
    int32_t chain_ = 0;        // merges in the current process
    bool boosted_ = false;     // this game used a smash or swap
    bool madeWin_ = false;     // this game made a 2048 or higher
    bool fullBoard_ = false;   // the game reached its continue offer
    bool freshBoard_ = false;  // the game began on an empty board (not a restored one)
};

// Player level for the analytics summary and the rating prompt: 1 up to a best block of 2048,
// then one more for each doubling (4096 is level 2).
int32_t PlayerLevelFor(double bestBlockLog2);

}  // namespace twofold
