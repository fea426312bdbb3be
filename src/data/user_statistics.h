#pragma once
// Lifetime counters of the player in stored preferences: level, wins, losses and play time.
#include <string>

#include "base/services/base_singleton.h"

namespace twofold {

class UserStatistics : public BaseSingleton<UserStatistics> {
  public:
    // These strings are the PlayerPrefs keys for both loading and saving; changing one orphans the
    // value already stored under it, and that counter restarts from 0.
    std::string KEY_LEVEL = "ust-level-";
    std::string KEY_WIN = "ust-win-";
    std::string KEY_LOSE = "ust-lost-";
    std::string KEY_TIMEPLAY = "ust-timeplay-";
    int32_t level = 1;
    std::string score = "0";
    float timePlay = 0;
    int32_t winCount = 0;
    int32_t loseCount = 0;
    bool isInit = false;
    // Reading of realtimeSinceStartup up to which timePlay is already counted.
    float lastTime = 0;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    static int32_t Level();
    static void SetLevel(int32_t v);
    static int32_t WinCount();
    static void SetWinCount(int32_t v);
    static int32_t LoseCount();
    static void SetLoseCount(int32_t v);
    static float TimePlay();
    static void SetTimePlay(float v);
    static std::string Score();
    static void SetScore(std::string v);
    static float GetTimePlay();
    // The four entries into the stored preferences (written with the frame's saves).
    void Write() const;
};

}  // namespace twofold
