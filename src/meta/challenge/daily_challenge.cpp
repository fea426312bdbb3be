/*
 * Turns a calendar date into a seed and keeps the results of the games dealt from it, stored as
 * JSON in one preference. A caller loads the record, calls Begin, later Finish, and saves it
 * itself, since neither of them writes the preference. The active date carries the state between
 * the two calls: Begin sets it, Finish files the result under it and clears it, and Trim spares
 * its day meanwhile. ShareText works apart from the record, on one finished result.
 */
#include "meta/challenge/daily_challenge.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/prefs/player_prefs.h"
#include "engine/text/number_format.h"
#include "locale/lookup.h"
#include "locale/number_style.h"

namespace twofold {

namespace {

// The parser wants a full date-time, so midnight is added to the bare date. Text that is no date
// gives an empty optional, which callers use as their validity test.
std::optional<engine::LocalDateTime> ParseDate(const std::string& date) {
    return engine::LocalDateTime::Parse(date + "T00:00:00");
}

// A missing key, a value of another type, a negative or a non-finite number all read as 0, so
// scores from the stored text can be compared and rounded without further checks.
double Number(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    const double v = *it;
    return std::isfinite(v) && v > 0 ? v : 0;
}

// The fraction is dropped, not rounded: 1999.9 shows as 1999 with its grouping. With 0.0 as the
// first argument of max, a NaN also comes out as 0.
std::string Grouped(double v) {
    return engine::FormatNumber(std::floor(std::max(0.0, v)), "N0");
}

// Units are binary, as blocks double: 8192 is written in full, 16384 becomes 16K, 524288 becomes
// 512K and 1048576 becomes 1M.
std::string BlockText(double v) {
    if (v >= 1024 * 1024) return Grouped(v / (1024 * 1024)) + "M";
    if (v >= 16384) return Grouped(v / 1024) + "K";
    return Grouped(v);
}

}  // namespace

// Depends on nothing but the bytes of the text, and unsigned 64-bit arithmetic wraps the same way
// everywhere. Changing the prefix, a constant or the order of steps would deal another game for
// the same date.
uint64_t DailyChallengeRecord::SeedFor(const std::string& date) {
    // FNV-1a over the text, then a splitmix64 finish so near dates give far seeds.
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : "twofold-daily-" + date) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h += 0x9e3779b97f4a7c15ull;
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

std::string DailyChallengeRecord::DateOf(const engine::LocalDateTime& when) {
    return when.ToText().substr(0, 10);
}

DailyChallengeRecord DailyChallengeRecord::Load() {
    return FromJson(engine::PlayerPrefs::GetString(kKey, ""));
}

void DailyChallengeRecord::Save() const {
    engine::PlayerPrefs::SetString(kKey, ToJson());
}

DailyChallengeRecord DailyChallengeRecord::FromJson(const std::string& text) {
    DailyChallengeRecord r;
    // With exceptions turned off, bad text parses to a discarded value. That is not an object, so
    // the next line answers with an empty record.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return r;
    // Only real dates are taken: a damaged entry costs itself, not the record.
    if (j.contains("active") && j["active"].is_object()) {
        const nlohmann::json& a = j["active"];
        if (a.value("date", nlohmann::json()).is_string() && ParseDate(a["date"])) {
            r.activeDate = a["date"];
            r.activeCounted = a.value("counted", false);
        }
    }
    if (j.contains("days") && j["days"].is_array())
        for (const auto& d : j["days"]) {
            if (!d.is_object() || !d.value("date", nlohmann::json()).is_string() || !ParseDate(d["date"]))
                continue;
            ChallengeDay day;
            day.date = d["date"];
            day.score = Number(d, "score");
            day.bestBlock = Number(d, "bestBlock");
            day.finished = d.value("finished", false);
            // Capped before the cast, because converting a double beyond the int32 range is
            // undefined; 1e9 fits.
            day.practiceTries = static_cast<int32_t>(std::min(Number(d, "practiceTries"), 1e9));
            day.practiceBest = Number(d, "practiceBest");
            // When a date appears twice the first entry wins, which keeps one entry per date for
            // Day and DayFor.
            if (!r.Day(day.date)) r.days.push_back(day);
        }
    // Year-month-day text sorts in calendar order, so comparing strings is enough to put the
    // oldest first.
    std::sort(r.days.begin(), r.days.end(),
              [](const ChallengeDay& a, const ChallengeDay& b) { return a.date < b.date; });
    if (j.contains("last") && j["last"].is_object()) {
        const nlohmann::json& l = j["last"];
        if (l.value("date", nlohmann::json()).is_string() && ParseDate(l["date"])) {
            ChallengeResult last;
            last.date = l["date"];
            last.score = Number(l, "score");
            last.bestBlock = Number(l, "bestBlock");
            last.counted = l.value("counted", true);
            // A slot that is not a number becomes 0 instead of being skipped, so the slots after
            // it keep their places in the row.
            if (l.contains("topRow") && l["topRow"].is_array())
                for (const auto& v : l["topRow"]) last.topRow.push_back(v.is_number() ? double(v) : 0);
            r.last = last;
        }
    }
    return r;
}

std::string DailyChallengeRecord::ToJson() const {
    nlohmann::json j;
    // Without a try in progress this is null, which FromJson passes over because it is not an
    // object.
    j["active"] =
        inProgress() ? nlohmann::json{{"date", activeDate}, {"counted", activeCounted}} : nlohmann::json();
    j["days"] = nlohmann::json::array();
    for (const ChallengeDay& d : days)
        j["days"].push_back({{"date", d.date},
                             {"score", d.score},
                             {"bestBlock", d.bestBlock},
                             {"finished", d.finished},
                             {"practiceTries", d.practiceTries},
                             {"practiceBest", d.practiceBest}});
    if (last)
        j["last"] = {{"date", last->date},
                     {"score", last->score},
                     {"bestBlock", last->bestBlock},
                     {"topRow", last->topRow},
                     {"counted", last->counted}};
    return j.dump();
}

// The pointer leads into the vector, so it must not be kept across a call that adds, sorts or
// trims days.
const ChallengeDay* DailyChallengeRecord::Day(const std::string& date) const {
    for (const ChallengeDay& d : days)
        if (d.date == date) return &d;
    return nullptr;
}

ChallengeDay& DailyChallengeRecord::DayFor(const std::string& date) {
    for (ChallengeDay& d : days)
        if (d.date == date) return d;
    ChallengeDay fresh;
    fresh.date = date;
    days.push_back(fresh);
    std::sort(days.begin(), days.end(),
              [](const ChallengeDay& a, const ChallengeDay& b) { return a.date < b.date; });
    // The sort may have moved the new entry, so it is looked up again by date. The reference
    // returned holds only until the vector next changes.
    for (ChallengeDay& d : days)
        if (d.date == date) return d;
    return days.back();
}

bool DailyChallengeRecord::Begin(const engine::LocalDateTime& now) {
    const std::string today = DateOf(now);
    // The day's counted try is taken when it starts: leaving it and starting again is practice.
    activeCounted = Day(today) == nullptr;
    activeDate = today;
    ChallengeDay& day = DayFor(today);
    if (!activeCounted) ++day.practiceTries;
    Trim(now);
    return activeCounted;
}

bool DailyChallengeRecord::Finish(ChallengeResult result, const engine::LocalDateTime& now) {
    if (!inProgress()) return false;
    result.date = activeDate;
    result.counted = activeCounted;
    ChallengeDay& day = DayFor(activeDate);
    // Compared before the day's fields are overwritten below. With a counted 5000 and a practice
    // best of 6000, a practice 5500 or 6000 is not the best run, but 6500 is. A counted try left
    // unfinished weighs as 0.
    const bool best =
        activeCounted || result.score > std::max(day.finished ? day.score : 0.0, day.practiceBest);
    if (activeCounted) {
        day.score = result.score;
        day.bestBlock = result.bestBlock;
        day.finished = true;
    } else {
        day.practiceBest = std::max(day.practiceBest, result.score);
    }
    last = std::move(result);
    // Cleared before Trim, so a try that ran on past the kept days no longer protects its day
    // there.
    activeDate.clear();
    activeCounted = false;
    Trim(now);
    return best;
}

void DailyChallengeRecord::Trim(const engine::LocalDateTime& now) {
    // Today is one of the kept days: if today is day 1000, the oldest kept is 971, which makes 30.
    // Later dates than today stay too.
    const long long oldestKept = now.DayNumber() - (kKeptDays - 1);
    std::erase_if(days, [&](const ChallengeDay& d) {
        if (d.date == activeDate) return false;  // the try in progress keeps its day
        const auto date = ParseDate(d.date);
        return !date || date->DayNumber() < oldestKept;
    });
}

std::string ShareText(const ChallengeResult& result) {
    // A square per slot, its colour by the block's size (empty: white), as the block palette cycles.
    static const char* const kSquares[] = {"\U0001F7E5", "\U0001F7E7", "\U0001F7E8", "\U0001F7E9",
                                           "\U0001F7E6", "\U0001F7EA", "\U0001F7EB", "\u2B1B"};
    std::string squares;
    for (const double v : result.topRow) {
        // Written as a negation so that a NaN also counts as an empty slot and never reaches the
        // logarithm.
        if (!(v >= 2)) {
            squares += "\u2B1C";
            continue;
        }
        // The exponent picks the colour: 2 gives 1 and the first square, 256 gives 8 and the last,
        // and 512 gives 9, which wraps to the first again.
        const int exponent = static_cast<int>(std::lround(std::log2(v)));
        squares += kSquares[(exponent - 1) % 8];
    }
    // In the player's language: they share it with their friends. Each line is one whole text.
    locale::Message title =
        result.counted ? locale::Msg("Twofold daily {date}") : locale::Msg("Twofold daily {date} (practice)");
    std::string text = title.With("date", result.date).Translate() + "\n";
    text += locale::TrFill("Score {score}, best block {block}",
                           {{"score", locale::LocalDigits(Grouped(result.score))},
                            {"block", BlockText(result.bestBlock)}}) +
            "\n";
    text += squares;
    return text;
}

}  // namespace twofold
