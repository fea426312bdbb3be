/*
 * Feeds a followed game's events into lifetime counters and measures achievement goals against
 * them. An event passes through the recorder into stats_, and at certain kinds of event Commit
 * saves the counters, updates the user summary and looks for reached goals. Update adds play time
 * and repeats that look on a timer, whether or not a game is followed. Awake has to run before
 * anything counts, since it replaces stats_ with the loaded values.
 */
#include "meta/stats/stats_keeper.h"

#include <cmath>

#include "data/data_manager.h"
#include "data/user_statistics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/local_date_time.h"
#include "engine/time/time.h"
#include "flow/game/game_manager.h"
#include "game_core/game.h"
#include "locale/lookup.h"
#include "meta/daily_quest/daily_quest_manager.h"
#include "meta/daily_reward/daily_reward.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {

// Adds the logarithms of the mantissa and the power of ten, so the full number never has to fit a
// double: 1.024 with exponent 3 gives about 0.034 + 9.966 = 10. Zero and negative values give 0.
double Log2(const BigNumber& v) {
    if (!(v > BigNumber::zero)) return 0;
    return std::log2(v.Value) + static_cast<double>(v.exponent) * std::log2(10.0);
}

double ProfileNumber(const std::string& id) {
    BigNumber v = BigNumber::zero;
    if (PlayerStatistics* p = DataManager::playerStatistics()) p->Get<BigNumber>(id, v);
    const double d = static_cast<double>(v);
    // Goals get a finite number even when the conversion overflows to infinity.
    return std::isfinite(d) ? d : 1e300;
}

std::string Today() {
    return engine::LocalClock::Now().ToText().substr(0, 10);
}

}  // namespace

void StatsKeeper::Awake() {
    Singleton<StatsKeeper>::Awake();
    stats_ = LifetimeStats::Load();
}

void StatsKeeper::SetAchievements(std::vector<Achievement> list) {
    // Until this runs the book is empty and no goal can be reached.
    book_ = AchievementBook(std::move(list));
}

void StatsKeeper::OnDestroy() {
    // The subscribed callback captures this object, so it must be gone before the object is.
    Follow(nullptr);
    stats_.Save();
}

// The previously followed game must still be alive here, because it is unsubscribed through its
// pointer; call with null before destroying a game.
void StatsKeeper::Follow(Game* game) {
    if (game_) game_->Unsubscribe(token_);
    game_ = game;
    if (game_) token_ = game_->Subscribe([this, game](const PlayEvent& e) { OnEvent(*game, e); });
}

void StatsKeeper::Update() {
    // Unscaled time keeps the check running when the game's time scale is zero.
    sinceCheck_ += engine::Time::unscaledDeltaTime();
    if (sinceCheck_ >= kMenuCheckSeconds) {
        sinceCheck_ = 0;
        Unlock();
    }
    // Play time: while a game is being played, not paused and not on a menu.
    if (!game_ || GameManager::State() != GameState::Play) return;
    const GamePhase phase = game_->phase();
    if (phase == GamePhase::Setup || phase == GamePhase::Ended) return;
    // Held in memory until the next save, not written each frame.
    stats_.playSeconds += engine::Time::unscaledDeltaTime();
}

void StatsKeeper::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) stats_.Save();
}
void StatsKeeper::OnApplicationQuit() {
    stats_.Save();
}

void StatsKeeper::OnEvent(const Game& game, const PlayEvent& e) {
    // Recorded before the commit below, so the save includes this very event.
    recorder_.OnEvent(e, game, stats_, Today());
    using Kind = PlayEvent::Kind;
    // The points at which the game saves itself: the counters go with that save.
    if (e.kind == Kind::Ready || e.kind == Kind::GameOver || e.kind == Kind::Ended ||
        e.kind == Kind::BoosterUsed || e.kind == Kind::TargetPopup || e.kind == Kind::RangePopup)
        Commit();
}

void StatsKeeper::CountChallenge() {
    ++stats_.challengesPlayed;
    Commit();
}

StatValues StatsKeeper::Values() const {
    StatValues v;
    v["gamesPlayed"] = stats_.gamesPlayed;
    v["gamesOver"] = stats_.gamesOver;
    v["longestChain"] = stats_.longestChain;
    v["merges"] = stats_.merges;
    v["smashes"] = stats_.smashes;
    v["swaps"] = stats_.swaps;
    v["wins"] = stats_.wins;
    v["bestNoBoosterScore"] = stats_.bestNoBoosterScore;
    v["challengesPlayed"] = stats_.challengesPlayed;
    // Whole minutes only: 119 seconds count as 1.
    v["playMinutes"] = std::floor(stats_.playSeconds / 60);
    v["daysPlayed"] = stats_.daysPlayed;
    v["bestBlock"] = ProfileNumber(PlayerStatisticsIds::BESTBLOCK);
    v["bestScore"] = ProfileNumber(PlayerStatisticsIds::HISCORE);
    // Rungs claimed in a row: the ladder's position after the last claim.
    const bool claimed = !engine::PlayerPrefs::GetString(DailyReward::REWARD_CLAMP_DATETIME, "").empty();
    // The index starts at 0, which is also its default, so the claim time tells a first claim
    // (streak 1) from none (streak 0).
    v["rewardStreak"] = claimed ? engine::PlayerPrefs::GetInt(DailyReward::CLAMP_INDEX, 0) + 1 : 0;
    // The quests' claims are cleared each new day: the claimed ones are today's.
    int quests = 0;
    if (const DailyQuestData* q = DailyQuestManager::questDatas())
        for (const DailyQuestData::Data& d : q->datas) quests += d.isClaim() ? 1 : 0;
    v["questsClaimedToday"] = quests;
    return v;
}

void StatsKeeper::Commit() {
    stats_.Save();
    if (UserStatistics* user = UserStatistics::Instance()) {
        BigNumber best = BigNumber::zero;
        if (PlayerStatistics* p = DataManager::playerStatistics())
            p->Get<BigNumber>(PlayerStatisticsIds::BESTBLOCK, best);
        const int32_t level = PlayerLevelFor(Log2(best));
        // Relies on wins being counted among the games over: 10 over with 3 won leaves 7 losses.
        const int32_t losses = stats_.gamesOver - stats_.wins;
        // Written only when a count differs, as most commits change none of the three.
        if (user->level != level || user->winCount != stats_.wins || user->loseCount != losses) {
            user->level = level;
            user->winCount = stats_.wins;
            user->loseCount = losses;
            user->Write();
        }
    }
    Unlock();
}

// Runs from both the timer and Commit, so a single toast per goal depends on Evaluate returning
// just the newly reached ones.
void StatsKeeper::Unlock() {
    for (const Achievement* a : book_.Evaluate(Values()))
        Kelvor::UI::UIManager::ShowToast(
            locale::Msg("Achievement: {title}").With("title", locale::Tr(a->title)), ToastType::Success,
            kUnlockToastSeconds);
}

}  // namespace twofold
