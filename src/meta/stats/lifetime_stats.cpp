/*
 * Turns one game's events into lifetime counters and keeps those in the player preferences. The
 * recorder holds only what concerns the current game or chain and writes its findings into the
 * LifetimeStats it is handed; storing them takes a separate Save. Events must arrive in play
 * order, because a shot or booster opens a chain, merges extend it, and a game's result is counted
 * at its end. OnEvent leaves challengesPlayed and playSeconds untouched.
 */
#include "meta/stats/lifetime_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/prefs/player_prefs.h"
#include "game_core/game.h"

namespace twofold {

using engine::PlayerPrefs;

namespace {

// These names are how saved progress is found: a renamed key reads as absent, and its counter
// starts again from zero.
constexpr const char* kGames = "stats-games";
constexpr const char* kGamesOver = "stats-gamesOver";
constexpr const char* kChain = "stats-longestChain";
constexpr const char* kMerges = "stats-merges";
constexpr const char* kSmashes = "stats-smashes";
constexpr const char* kSwaps = "stats-swaps";
constexpr const char* kWins = "stats-wins";
constexpr const char* kNoBooster = "stats-bestNoBoosterScore";
constexpr const char* kChallenges = "stats-challenges";
constexpr const char* kSeconds = "stats-playSeconds";
constexpr const char* kDays = "stats-daysPlayed";
constexpr const char* kLastDay = "stats-lastDay";

// Both comparisons with it are inclusive, so a 2048 itself is a win.
const BigNumber kWinBlock = BigNumber(2048.0, 0).compressed();

// A damaged (negative) stored count reads as zero.
int32_t Count(const char* key) {
    return std::max(0, PlayerPrefs::GetInt(key, 0));
}

// Stops at the largest int32_t instead of overflowing. The test subtracts first, so it cannot
// overflow itself as long as `more` is not negative.
int32_t Add(int32_t count, int32_t more) {
    return count > std::numeric_limits<int32_t>::max() - more ? std::numeric_limits<int32_t>::max()
                                                              : count + more;
}

int32_t ClampedScore(const BigNumber& score) {
    const double v = static_cast<double>(score);
    // Written as a negation so that NaN gives 0 too, along with zero and negative scores.
    if (!(v > 0)) return 0;
    // Checked before the cast, which is undefined for a value out of range. Fractions are dropped:
    // 2500.9 becomes 2500.
    return v >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                    : static_cast<int32_t>(v);
}

}  // namespace

LifetimeStats LifetimeStats::Load() {
    LifetimeStats s;
    s.gamesPlayed = Count(kGames);
    s.gamesOver = Count(kGamesOver);
    s.longestChain = Count(kChain);
    s.merges = Count(kMerges);
    s.smashes = Count(kSmashes);
    s.swaps = Count(kSwaps);
    s.wins = Count(kWins);
    s.bestNoBoosterScore = Count(kNoBooster);
    s.challengesPlayed = Count(kChallenges);
    const float seconds = PlayerPrefs::GetFloat(kSeconds, 0);
    // NaN, infinity and negative times read as zero; otherwise a damaged value would spoil each
    // later sum.
    s.playSeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    s.daysPlayed = Count(kDays);
    s.lastDayPlayed = PlayerPrefs::GetString(kLastDay, "");
    return s;
}

void LifetimeStats::Save() const {
    // Only what changed is set, so an unchanged counter does not make the frame write the store.
    const LifetimeStats stored = Load();
    // Compares the whole record, so a new field takes part by itself but still has to be added to
    // Load, to the list below and to LifetimeStatsKeys.
    if (stored == *this) return;
    PlayerPrefs::SetInt(kGames, gamesPlayed);
    PlayerPrefs::SetInt(kGamesOver, gamesOver);
    PlayerPrefs::SetInt(kChain, longestChain);
    PlayerPrefs::SetInt(kMerges, merges);
    PlayerPrefs::SetInt(kSmashes, smashes);
    PlayerPrefs::SetInt(kSwaps, swaps);
    PlayerPrefs::SetInt(kWins, wins);
    PlayerPrefs::SetInt(kNoBooster, bestNoBoosterScore);
    PlayerPrefs::SetInt(kChallenges, challengesPlayed);
    PlayerPrefs::SetFloat(kSeconds, playSeconds);
    PlayerPrefs::SetInt(kDays, daysPlayed);
    PlayerPrefs::SetString(kLastDay, lastDayPlayed);
}

std::vector<std::string> LifetimeStatsKeys() {
    return {kGames, kGamesOver, kChain,      kMerges,  kSmashes, kSwaps,
            kWins,  kNoBooster, kChallenges, kSeconds, kDays,    kLastDay};
}

void LifetimeStatsRecorder::OnEvent(const PlayEvent& e, const Game& game, LifetimeStats& stats,
                                    const std::string& today) {
    using Kind = PlayEvent::Kind;
    switch (e.kind) {
        case Kind::QueueDealt:
            // Dealt at a game's set-up and again for its start block: before any shot.
            if (game.phase() == GamePhase::Setup && game.counts().shots == 0) {
                boosted_ = madeWin_ = fullBoard_ = false;
                // Taken at the deal because the first shot would already have put a block on the
                // board.
                freshBoard_ = game.board().IsEmptyBoard();
                chain_ = 0;
            }
            break;
        case Kind::Shot:
            // A fresh game counts at its first shot; a restored one was counted when it began.
            if (game.counts().shots == 1 && freshBoard_) stats.gamesPlayed = Add(stats.gamesPlayed, 1);
            // Compared only for being different, so further shots on the same date add nothing.
            if (today != stats.lastDayPlayed) {
                stats.daysPlayed = Add(stats.daysPlayed, 1);
                stats.lastDayPlayed = today;
            }
            chain_ = 0;
            break;
        case Kind::Board:
            if (e.board.kind == BoardEvent::Kind::Merged) {
                stats.merges = Add(stats.merges, 1);
                // Three merges after one shot raise chain_ to 1, 2 and 3, so a record of 2 becomes
                // 3 at the last.
                stats.longestChain = std::max(stats.longestChain, ++chain_);
            }
            break;
        case Kind::HighBlockRaised:
            if (e.value >= kWinBlock) madeWin_ = true;
            break;
        case Kind::BoosterUsed:
            boosted_ = true;
            chain_ = 0;
            // For this event `count` carries the booster's kind, not a number of uses, so each
            // event adds one.
            if (e.count == static_cast<int32_t>(BoosterKind::Smash)) stats.smashes = Add(stats.smashes, 1);
            if (e.count == static_cast<int32_t>(BoosterKind::Swap)) stats.swaps = Add(stats.swaps, 1);
            break;
        case Kind::GameOver:
            // Only a mark: the game is counted at Ended, when its score is final.
            fullBoard_ = true;
            break;
        case Kind::Ended:
            // A game ended without a full board, such as one given up early, changes no counter
            // here.
            if (!fullBoard_) break;
            stats.gamesOver = Add(stats.gamesOver, 1);
            // The game is asked as well, since the flags of a new recorder start false and know
            // nothing of play before a restore. The booster counts below are read for the same
            // reason.
            if (madeWin_ || game.highBlock() >= kWinBlock) stats.wins = Add(stats.wins, 1);
            if (!boosted_ && game.counts().smashes == 0 && game.counts().swaps == 0)
                stats.bestNoBoosterScore = std::max(stats.bestNoBoosterScore, ClampedScore(game.score()));
            // Keeps a second Ended from counting the same game again.
            fullBoard_ = false;
            break;
        default:
            break;
    }
}

int32_t PlayerLevelFor(double bestBlockLog2) {
    // NaN also fails this test and gives level 1.
    if (!(bestBlockLog2 > 11)) return 1;
    // The cast drops the fraction: 12 gives level 2, and so does 12.9. The cap of a million keeps
    // even an infinite input within int32_t.
    return static_cast<int32_t>(std::min(bestBlockLog2 - 10, 1e6));
}

}  // namespace twofold
