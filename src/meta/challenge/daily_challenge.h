#pragma once
// The daily challenge's record: a game dealt from a seed of the local calendar date (the same for
// every player that day), one counted try a day (later tries that day are practice), the counted
// try's result per day for the last 30 days, and the try in progress, which keeps the date it was
// started on (a try started before midnight finishes on that date). Stored as JSON under the
// preference "dailyChallenge".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/local_date_time.h"

namespace twofold {

struct ChallengeResult {
    std::string date;  // "2027-01-31"
    double score = 0;
    double bestBlock = 0;
    std::vector<double> topRow;  // the final board's top row, left to right; 0 for an empty slot
    bool counted = true;         // false: a practice try
};

struct ChallengeDay {
    std::string date;
    double score = 0;  // the counted try's result
    double bestBlock = 0;
    bool finished = false;  // the counted try has ended (else it is in progress or was left)
    int32_t practiceTries = 0;
    double practiceBest = 0;
};

class DailyChallengeRecord {
  public:
    static constexpr const char* kKey = "dailyChallenge";
    static constexpr int kKeptDays = 30;

    // Same date, same seed, on every machine (no library hash: those differ between builds).
    static uint64_t SeedFor(const std::string& date);
    static std::string DateOf(const engine::LocalDateTime& when);

    static DailyChallengeRecord Load();
    void Save() const;
    static DailyChallengeRecord FromJson(const std::string& text);
    std::string ToJson() const;

    // A try of today's challenge begins (none may be in progress): counted when it is the day's
    // first, else practice. Answers whether it counts.
    bool Begin(const engine::LocalDateTime& now);
    // The try in progress ends with `result` (its date and countedness are the try's own).
    // Answers whether it is the day's best run, the one whose replay is kept: the counted try, or
    // a practice try that scored more than every earlier try of its day.
    bool Finish(ChallengeResult result, const engine::LocalDateTime& now);
    // Days older than the last kKeptDays (counting today) go.
    void Trim(const engine::LocalDateTime& now);

    bool inProgress() const { return !activeDate.empty(); }
    const ChallengeDay* Day(const std::string& date) const;

    std::string activeDate;  // the try in progress: the date it was started on
    bool activeCounted = false;
    std::vector<ChallengeDay> days;  // oldest first
    std::optional<ChallengeResult> last;

  private:
    ChallengeDay& DayFor(const std::string& date);
};

// The result as a short text to share: the date, the score, the best block and a row of coloured
// squares for the final board's top row.
std::string ShareText(const ChallengeResult& result);

}  // namespace twofold
