/*
 * Keeps level, win and loss counts and play time in memory, loading them from PlayerPrefs in Awake
 * and writing them back when focus is lost or the application quits. Play time is summed from
 * intervals: lastTime marks where the uncounted stretch begins, and whatever adds now - lastTime
 * must also move the mark to now. The static accessors go through Instance(); without one, getters
 * return a default and setters do nothing.
 */
#include "data/user_statictis.h"

#include "engine/prefs/player_prefs.h"
#include "engine/time/time.h"

using engine::PlayerPrefs;

void UserStatictis::Awake() {
    BaseSingleton<UserStatictis>::Awake();
    level = PlayerPrefs::GetInt(KEY_LEVEL, 0);
    winCount = PlayerPrefs::GetInt(KEY_WIN, 0);
    loseCount = PlayerPrefs::GetInt(KEY_LOSE, 0);
    timePlay = PlayerPrefs::GetFloat(KEY_TIMEPLAY, 0);
    lastTime = engine::Time::realtimeSinceStartup();
    isInit = true;
}

void UserStatictis::Write() const {
    PlayerPrefs::SetInt(KEY_LEVEL, level);
    PlayerPrefs::SetInt(KEY_WIN, winCount);
    PlayerPrefs::SetInt(KEY_LOSE, loseCount);
    PlayerPrefs::SetFloat(KEY_TIMEPLAY, timePlay);
}

// Losing focus at 130 with lastTime at 100 adds 30 and saves; regaining it at 200 adds nothing and
// only moves the mark, dropping the 70 in between.
void UserStatictis::OnApplicationFocus(bool hasFocus) {
    float now = engine::Time::realtimeSinceStartup();
    if (!hasFocus) {
        timePlay += now - lastTime;
        Write();
    }
    lastTime = now;  // time without focus is not play time
}

void UserStatictis::OnApplicationQuit() {
    Write();
}

int32_t UserStatictis::Level() {
    return Instance() ? Instance()->level : 0;
}
void UserStatictis::SetLevel(int32_t v) {
    if (UserStatictis* self = Instance()) self->level = v;
}
int32_t UserStatictis::WinCount() {
    return Instance() ? Instance()->winCount : 0;
}
void UserStatictis::SetWinCount(int32_t v) {
    if (UserStatictis* self = Instance()) self->winCount = v;
}
int32_t UserStatictis::LoseCount() {
    return Instance() ? Instance()->loseCount : 0;
}
void UserStatictis::SetLoseCount(int32_t v) {
    if (UserStatictis* self = Instance()) self->loseCount = v;
}
float UserStatictis::TimePlay() {
    return Instance() ? Instance()->timePlay : 0;
}
void UserStatictis::SetTimePlay(float v) {
    if (UserStatictis* self = Instance()) self->timePlay = v;
}
std::string UserStatictis::Score() {
    UserStatictis* self = Instance();
    return self ? self->score : "0";
}
void UserStatictis::SetScore(std::string v) {
    if (UserStatictis* self = Instance()) self->score = std::move(v);
}

float UserStatictis::GetTimePlay() {
    UserStatictis* self = Instance();
    if (!self) return 0;
    float now = engine::Time::realtimeSinceStartup();
    self->timePlay += now - self->lastTime;
    // Without this step a second call would add the same stretch again.
    self->lastTime = now;
    return self->timePlay;
}
