/*
 * Loads the counters from PlayerPrefs when the singleton wakes, serves them through static
 * accessors, and stores them on focus loss and on quit. Setters change only the live instance, so
 * a new value reaches PlayerPrefs with the next Write(). Play time grows in OnApplicationFocus and
 * GetTimePlay, which share lastTime as the start of the stretch not yet counted.
 */
#include "data/user_statistics.h"

#include "engine/prefs/player_prefs.h"
#include "engine/time/time.h"

namespace twofold {

using engine::PlayerPrefs;

void UserStatistics::Awake() {
    BaseSingleton<UserStatistics>::Awake();
    // A key with no stored value yields 0, replacing the member's initial value.
    level = PlayerPrefs::GetInt(KEY_LEVEL, 0);
    winCount = PlayerPrefs::GetInt(KEY_WIN, 0);
    loseCount = PlayerPrefs::GetInt(KEY_LOSE, 0);
    timePlay = PlayerPrefs::GetFloat(KEY_TIMEPLAY, 0);
    lastTime = engine::Time::realtimeSinceStartup();
    isInit = true;
}

void UserStatistics::Write() const {
    PlayerPrefs::SetInt(KEY_LEVEL, level);
    PlayerPrefs::SetInt(KEY_WIN, winCount);
    PlayerPrefs::SetInt(KEY_LOSE, loseCount);
    PlayerPrefs::SetFloat(KEY_TIMEPLAY, timePlay);
}

void UserStatistics::OnApplicationFocus(bool hasFocus) {
    float now = engine::Time::realtimeSinceStartup();
    if (!hasFocus) {
        // Added before Write() so that the stored total includes the stretch just ended.
        timePlay += now - lastTime;
        Write();
    }
    lastTime = now;  // time without focus is not play time
}

void UserStatistics::OnApplicationQuit() {
    Write();
}

int32_t UserStatistics::Level() {
    return Instance() ? Instance()->level : 0;
}
void UserStatistics::SetLevel(int32_t v) {
    if (UserStatistics* self = Instance()) self->level = v;
}
int32_t UserStatistics::WinCount() {
    return Instance() ? Instance()->winCount : 0;
}
void UserStatistics::SetWinCount(int32_t v) {
    if (UserStatistics* self = Instance()) self->winCount = v;
}
int32_t UserStatistics::LoseCount() {
    return Instance() ? Instance()->loseCount : 0;
}
void UserStatistics::SetLoseCount(int32_t v) {
    if (UserStatistics* self = Instance()) self->loseCount = v;
}
float UserStatistics::TimePlay() {
    return Instance() ? Instance()->timePlay : 0;
}
void UserStatistics::SetTimePlay(float v) {
    if (UserStatistics* self = Instance()) self->timePlay = v;
}
std::string UserStatistics::Score() {
    UserStatistics* self = Instance();
    return self ? self->score : "0";
}
void UserStatistics::SetScore(std::string v) {
    if (UserStatistics* self = Instance()) self->score = std::move(v);
}

// Unlike TimePlay(), which returns the total as it stands, this first adds the running stretch:
// with timePlay 50, lastTime 10 and now 25 it returns 65 and leaves lastTime at 25.
float UserStatistics::GetTimePlay() {
    UserStatistics* self = Instance();
    if (!self) return 0;
    float now = engine::Time::realtimeSinceStartup();
    self->timePlay += now - self->lastTime;
    self->lastTime = now;
    return self->timePlay;
}

}  // namespace twofold
