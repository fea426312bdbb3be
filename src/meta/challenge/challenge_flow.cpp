/*
 * Sets the player's ordinary game aside while a daily challenge is played and puts it back
 * afterwards. Start stashes the saved keys and two statistics in the preferences and begins a try;
 * SeedToDeal gives the seed while it runs; Finish records the result and restores the stash, and
 * Restart ends one try and begins another with the stash left alone. The record is loaded afresh
 * in each call, so the state lives in storage, apart from the hooks, which are kept in memory and
 * must be set again on each run of the program.
 */
#include "meta/challenge/challenge_flow.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "data/data_manager.h"
#include "engine/app/application.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/local_date_time.h"
#include "flow/game/game_manager.h"
#include "game_core/game.h"
#include "meta/challenge/daily_challenge.h"
#include "meta/stats/stats_keeper.h"

namespace twofold::DailyChallengeFlow {

namespace {

using engine::PlayerPrefs;

// Stored as the pair [Value, exponent], which SetBig reads back. Without statistics it is the pair
// for zero.
nlohmann::json BigJson(const std::string& id) {
    BigNumber v = BigNumber::zero;
    if (PlayerStatistics* p = DataManager::playerStatistics()) p->Get<BigNumber>(id, v);
    return {v.Value, v.exponent};
}

// Anything but a pair of a number and a whole number, null included, puts the statistic back to
// its default, so a damaged stash cannot stop the restoring.
void SetBig(PlayerStatistics& p, const std::string& id, const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number_integer()) {
        p.SetDefault(id);
        return;
    }
    p.Set<BigNumber>(id, BigNumber(j[0].get<double>(), j[1].get<int64_t>()));
    p.SetChange(id, true);
}

// Whole numbers: the decimal mantissa times its power of ten is not always exact in a double.
double Plain(const BigNumber& v) {
    const double d = std::round(static_cast<double>(v));
    // A value too large for a double would be infinite and is recorded as 0.
    return std::isfinite(d) ? d : 0;
}

struct ReplayHooks {
    std::function<void()> takenUp;
    std::function<void(const std::string&, bool)> ended;
    std::function<bool(const std::string&)> watch;
};

// Made on first use, so hooks may be set during start-up without depending on the order in which
// statics are built.
ReplayHooks& Hooks() {
    static ReplayHooks hooks;
    return hooks;
}

void Ended(const std::string& date, bool best) {
    if (Hooks().ended) Hooks().ended(date, best);
}

// The try as plain numbers: score, highest block and the blocks of row boardY - 1, from x = 0 on.
ChallengeResult ResultOf(const Game& game) {
    ChallengeResult r;
    r.score = Plain(game.score());
    r.bestBlock = Plain(game.highBlock());
    const int top = BoardModel::boardY - 1;
    for (int x = 0; x < BoardModel::boardX; ++x) r.topRow.push_back(Plain(game.board().ValueAt(x, top)));
    return r;
}

}  // namespace

void Start(const std::vector<std::string>& savedGameKeys) {
    DailyChallengeRecord record = DailyChallengeRecord::Load();
    // With a try already running the stash is left alone. Stashing again would put the challenge's
    // own game over the player's, which would then be lost.
    if (!record.inProgress()) {
        // The player's game and the try's start reach the disk together.
        const engine::SaveWriter::Transaction joint;
        nlohmann::json saved = nlohmann::json::object();
        for (const std::string& key : savedGameKeys) {
            // A key with no value is stashed as "", which Finish takes as a sign to delete it.
            saved[key] = PlayerPrefs::GetString(key, "");
            PlayerPrefs::DeleteKey(key);
        }
        // Both statistics must be read before they are set to their defaults below.
        const nlohmann::json stash{{"saved", saved},
                                   {"score", BigJson(PlayerStatisticsIds::SCORE)},
                                   {"blockHight", BigJson(PlayerStatisticsIds::BLOCKHIGHT)}};
        PlayerPrefs::SetString(kStashKey, stash.dump());
        if (PlayerStatistics* p = DataManager::playerStatistics()) {
            p->SetDefault(PlayerStatisticsIds::BLOCKHIGHT);
            p->SetDefault(PlayerStatisticsIds::SCORE);
            p->Save();
        }
        const bool counted = record.Begin(engine::LocalClock::Now());
        record.Save();
        if (counted)
            if (StatsKeeper* k = StatsKeeper::Instance()) k->CountChallenge();
        engine::Debug::Log(std::string("Daily challenge ") + record.activeDate +
                           (counted ? "" : " (practice)"));
    }
    // Runs for a new try and for one being resumed, after the transaction above has ended.
    GameManager::InitLevel();
}

bool InProgress() {
    return DailyChallengeRecord::Load().inProgress();
}

std::optional<uint64_t> SeedToDeal() {
    const DailyChallengeRecord record = DailyChallengeRecord::Load();
    if (!record.inProgress()) return std::nullopt;
    // The seed comes from the day the try began with, not from today, so a try carried past
    // midnight keeps its deal.
    return DailyChallengeRecord::SeedFor(record.activeDate);
}

// Needs the same keys as Start: one left out here is not restored, and the stash is deleted at the
// end. Without a running try it does nothing, so a second call cannot wipe the restored game.
void Finish(const Game& game, const std::vector<std::string>& savedGameKeys) {
    DailyChallengeRecord record = DailyChallengeRecord::Load();
    if (!record.inProgress()) return;
    const engine::SaveWriter::Transaction joint;
    // Copied before record.Finish, so the hook gets the day of this try whatever that call changes
    // in the record.
    const std::string date = record.activeDate;
    const bool best = record.Finish(ResultOf(game), engine::LocalClock::Now());
    record.Save();
    Ended(date, best);
    // A missing or broken stash does not throw. It counts as empty: the keys are deleted and the
    // statistics go to their defaults, which leaves no trace of the challenge's game.
    const nlohmann::json stash = nlohmann::json::parse(PlayerPrefs::GetString(kStashKey, ""), nullptr, false);
    const nlohmann::json saved = stash.is_object() && stash.contains("saved") && stash["saved"].is_object()
                                     ? stash["saved"]
                                     : nlohmann::json::object();
    for (const std::string& key : savedGameKeys) {
        const auto it = saved.find(key);
        if (it != saved.end() && it->is_string() && !it->get<std::string>().empty())
            PlayerPrefs::SetString(key, it->get<std::string>());
        else
            PlayerPrefs::DeleteKey(key);
    }
    if (PlayerStatistics* p = DataManager::playerStatistics()) {
        SetBig(*p, PlayerStatisticsIds::SCORE,
               stash.is_object() ? stash.value("score", nlohmann::json()) : nlohmann::json());
        SetBig(*p, PlayerStatisticsIds::BLOCKHIGHT,
               stash.is_object() ? stash.value("blockHight", nlohmann::json()) : nlohmann::json());
        p->Save();
    }
    // Last, once everything in the stash has been put back.
    PlayerPrefs::DeleteKey(kStashKey);
}

// Ends the try and begins the next without touching the stash, as the player's own game is still
// set aside. It deals no board; that is left to the caller.
void Restart(const Game& game) {
    DailyChallengeRecord record = DailyChallengeRecord::Load();
    if (!record.inProgress()) return;
    // One reading of the clock serves both Finish and Begin, so midnight cannot fall between them.
    const engine::LocalDateTime now = engine::LocalClock::Now();
    const std::string date = record.activeDate;
    const bool best = record.Finish(ResultOf(game), now);
    Ended(date, best);
    const bool counted = record.Begin(now);
    record.Save();
    if (counted)
        if (StatsKeeper* k = StatsKeeper::Instance()) k->CountChallenge();
}

// False means there is no result yet, and `copied` is then not called. True means only that the
// text was handed over; how it went is for `copied` to tell.
bool CopyLastResult(std::function<void(bool)> copied) {
    const DailyChallengeRecord record = DailyChallengeRecord::Load();
    if (!record.last) return false;
    engine::Application::CopyToClipboard(ShareText(*record.last), std::move(copied));
    return true;
}

// Replaces both hooks at once; an empty function turns its hook off.
void SetTryHooks(std::function<void()> takenUp, std::function<void(const std::string&, bool)> ended) {
    Hooks().takenUp = std::move(takenUp);
    Hooks().ended = std::move(ended);
}

void SetReplayWatcher(std::function<bool(const std::string&)> watch) {
    Hooks().watch = std::move(watch);
}

std::string ReplayFileName(const std::string& date) {
    return "challenge-" + date + ".tfr";
}

std::string ReplayPath(const std::string& date) {
    return engine::Application::persistentDataPath() + "/" + kReplayFolder + "/" + ReplayFileName(date);
}

bool HasReplay(const std::string& date) {
    std::error_code ec;
    // With the error code a missing folder or an unreadable path gives false instead of an
    // exception.
    return std::filesystem::is_regular_file(ReplayPath(date), ec);
}

bool WatchReplay(const std::string& date) {
    // Also false when no watcher is set; otherwise the watcher's own answer is returned.
    if (!Hooks().watch || !HasReplay(date)) return false;
    return Hooks().watch(ReplayPath(date));
}

void TakeUp() {
    // The hook is tested first, so the record is not loaded when nobody listens.
    if (Hooks().takenUp && InProgress()) Hooks().takenUp();
}

}  // namespace twofold::DailyChallengeFlow
