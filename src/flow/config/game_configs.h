#pragma once
// Tuning values authored on the scene's GameConfigs object. The game reads levelTime and writes
// levelStar; the rest are kept for designers and tools. No value comes from remote settings.
#include <cstdint>
#include <string>

#include "base/services/base_singleton.h"
#include "engine/routine/coroutine.h"

namespace twofold {

class GameConfigs : public BaseSingleton<GameConfigs> {
  public:
    // Authored values (the scene may change them before Awake).
    float _adsTime = 60;  // "_AdsTime": a leading underscore and capital is reserved in C++
    float _levelTime = 180;
    float _levelMaxTime = 600;
    float _levelloseIncreaseTime = 15;
    float _timeBonus = 3;
    int32_t _levelStar = 3;
    float rebornTime = 60;
    int32_t rebornCount = 2;
    float _monsterStatsScaleInscreaseStep = 0.35f;
    int32_t _baseOnMap = 5;
    int32_t _maxMonsterOnMap = 50;
    int32_t _maxMonsters = 200;
    int32_t _monsterIncreaseperlvl = 2;
    int32_t _baseMonsters = 10;
    int32_t _startBossLevel = 3;
    int32_t _levelBossStep = 5;
    float _newMonsterAmountPercent = 0.2f;
    float _coinEarnScale = 0.5f;
    float _baseUpgrateTime = 3;
    int32_t _upgrateDescreaseStep = 2;
    float _upgrateNextStepPercent = 0.8f;
    float _minUpgrateTime = 0.15f;
    float _coinBaseScale = 0.5f;

    static inline int32_t RebornRemain = 0;

    static float AdsTime();
    static float levelTime();
    static float levelMaxTime();
    static float levelloseIncreaseTime();
    static float timeBonus();
    static int32_t levelStar();
    static void SetLevelStar(int32_t value);  // stores only a different value
    static float RebornTime();
    static int32_t RebornCount();
    static float monsterStatsScaleInscreaseStep();
    static int32_t baseOnMap();
    static int32_t maxMonsterOnMap();
    static int32_t maxMonsters();
    static int32_t monsterIncreaseperlvl();
    static int32_t baseMonsters();
    static int32_t startBossLevel();
    static int32_t levelBossStep();
    static float newMonsterAmountPercent();
    static float coinEarnScale();
    static float baseUpgrateTime();
    static int32_t upgrateDescreaseStep();
    static float upgrateNextStepPercent();
    static float minUpgrateTime();
    static float coinBaseScale();

    // Remote tuning is not connected: every lookup answers false with an empty value.
    static bool GetRemoteIntValue(const std::string& key, int32_t& value);
    static bool GetRemoteFloatValue(const std::string& key, float& value);
    static bool GetRemoteStringValue(const std::string& key, std::string& value);

    void Start() override;
    // Counts how often levelStar really changed (tools and tests look at it).
    int levelStarChanges() const { return level_star_changes_; }

  private:
    engine::Routine WaitForRemote();
    int level_star_changes_ = 0;
};

}  // namespace twofold
