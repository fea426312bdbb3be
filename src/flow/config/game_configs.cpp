/*
 * Gives static access to the game's tuning values. Each getter passes a field and a default to
 * Read, which takes the field from the scene's instance when there is one and the default
 * otherwise, so callers need no instance check. The level star setter is the one write here, and
 * it does nothing without an instance. The remote lookups report that no value was found.
 */
#include "flow/config/game_configs.h"

namespace twofold {

namespace {
// Reads through the instance, or the authored default when the scene has none.
template <class T, class F>
T Read(F field, T fallback) {
    // Looked up on every call, so a getter follows an instance that appears, changes or goes away.
    const GameConfigs* c = GameConfigs::Instance();
    // The return type is deduced from the fallback, so its literal must match the field: a plain
    // 60 for a float field would cut 60.5 to 60.
    return c ? c->*field : fallback;
}
}  // namespace

float GameConfigs::AdsTime() {
    return Read(&GameConfigs::_adsTime, 60.0f);
}
float GameConfigs::levelTime() {
    return Read(&GameConfigs::_levelTime, 180.0f);
}
float GameConfigs::levelMaxTime() {
    return Read(&GameConfigs::_levelMaxTime, 600.0f);
}
float GameConfigs::levelloseIncreaseTime() {
    return Read(&GameConfigs::_levelloseIncreaseTime, 15.0f);
}
float GameConfigs::timeBonus() {
    return Read(&GameConfigs::_timeBonus, 3.0f);
}
int32_t GameConfigs::levelStar() {
    return Read(&GameConfigs::_levelStar, 3);
}
void GameConfigs::SetLevelStar(int32_t value) {
    GameConfigs* c = Instance();
    // Writing the current value is not a change: setting 3 over 3 leaves the counter alone, while
    // setting 4 raises it by one.
    if (!c || c->_levelStar == value) return;
    c->_levelStar = value;
    ++c->level_star_changes_;
}
float GameConfigs::RebornTime() {
    return Read(&GameConfigs::rebornTime, 60.0f);
}
int32_t GameConfigs::RebornCount() {
    return Read(&GameConfigs::rebornCount, 2);
}
float GameConfigs::monsterStatsScaleInscreaseStep() {
    return Read(&GameConfigs::_monsterStatsScaleInscreaseStep, 0.35f);
}
int32_t GameConfigs::baseOnMap() {
    return Read(&GameConfigs::_baseOnMap, 5);
}
int32_t GameConfigs::maxMonsterOnMap() {
    return Read(&GameConfigs::_maxMonsterOnMap, 50);
}
int32_t GameConfigs::maxMonsters() {
    return Read(&GameConfigs::_maxMonsters, 200);
}
int32_t GameConfigs::monsterIncreaseperlvl() {
    return Read(&GameConfigs::_monsterIncreaseperlvl, 2);
}
int32_t GameConfigs::baseMonsters() {
    return Read(&GameConfigs::_baseMonsters, 10);
}
int32_t GameConfigs::startBossLevel() {
    return Read(&GameConfigs::_startBossLevel, 3);
}
int32_t GameConfigs::levelBossStep() {
    return Read(&GameConfigs::_levelBossStep, 5);
}
float GameConfigs::newMonsterAmountPercent() {
    return Read(&GameConfigs::_newMonsterAmountPercent, 0.2f);
}
float GameConfigs::coinEarnScale() {
    return Read(&GameConfigs::_coinEarnScale, 0.5f);
}
float GameConfigs::baseUpgrateTime() {
    return Read(&GameConfigs::_baseUpgrateTime, 3.0f);
}
int32_t GameConfigs::upgrateDescreaseStep() {
    return Read(&GameConfigs::_upgrateDescreaseStep, 2);
}
float GameConfigs::upgrateNextStepPercent() {
    return Read(&GameConfigs::_upgrateNextStepPercent, 0.8f);
}
float GameConfigs::minUpgrateTime() {
    return Read(&GameConfigs::_minUpgrateTime, 0.15f);
}
float GameConfigs::coinBaseScale() {
    return Read(&GameConfigs::_coinBaseScale, 0.5f);
}

// Returns false and overwrites the output with zero, so a caller's default must be applied after
// the call, not stored in the variable beforehand.
bool GameConfigs::GetRemoteIntValue(const std::string&, int32_t& value) {
    value = 0;
    return false;
}
bool GameConfigs::GetRemoteFloatValue(const std::string&, float& value) {
    value = 0;
    return false;
}
bool GameConfigs::GetRemoteStringValue(const std::string&, std::string& value) {
    value.clear();
    return false;
}

void GameConfigs::Start() {
    // The getters do not depend on this routine and can be read before it ends.
    StartCoroutine(WaitForRemote());
}

engine::Routine GameConfigs::WaitForRemote() {
    // The remote tuning step: nothing is fetched, it only lets the first frame pass.
    co_await engine::NextFrame();
}

}  // namespace twofold
