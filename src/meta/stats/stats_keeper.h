#pragma once
// Follows the running game's events into the lifetime statistics and the achievements: counters
// saved with the frame that changed them, the analytics summary's level, win and loss counts kept
// with them, and every newly reached achievement stored and told once with a toast.
#include <string>
#include <vector>

#include "base/services/base_singleton.h"
#include "meta/achievements/achievement_book.h"
#include "meta/stats/lifetime_stats.h"

namespace twofold {

class Game;

class StatsKeeper : public Singleton<StatsKeeper> {
  public:
    static constexpr float kUnlockToastSeconds = 2.5f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // The list from config/achievements.json (set by the assembly).
    void SetAchievements(std::vector<Achievement> list);
    // The game whose events count (none: nothing is followed).
    void Follow(Game* game);
    // A counted daily-challenge try has begun.
    void CountChallenge();
    // Everything a goal can name: the counters, the profile's best score and block, the reward
    // ladder's streak.
    StatValues Values() const;
    const LifetimeStats& stats() const { return stats_; }
    const AchievementBook& book() const { return book_; }

  private:
    void OnEvent(const Game& game, const struct PlayEvent& e);
    // Saves the counters, keeps the analytics summary's counts and unlocks what is reached.
    void Commit();
    // Unlocks and tells what is reached now.
    void Unlock();

    LifetimeStats stats_;
    LifetimeStatsRecorder recorder_;
    AchievementBook book_{{}};
    Game* game_ = nullptr;
    int token_ = 0;
    // Goals reached away from play (a reward or quest claimed on a menu) are looked at this often.
    static constexpr float kMenuCheckSeconds = 1;
    float sinceCheck_ = 0;
};

}  // namespace twofold
