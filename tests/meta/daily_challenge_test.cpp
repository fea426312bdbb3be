// The daily challenge's record: a seed per calendar date, one counted try a day, 30 days kept, a
// try keeping the date it began on, a damaged record costing only its damaged entries, and the
// shared text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/time/local_date_time.h"
#include "meta/challenge/daily_challenge.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// The text must be a valid date and time, as the parsed result is dereferenced unchecked.
engine::LocalDateTime At(const char* text) {
    return *engine::LocalDateTime::Parse(text);
}

// Leaves the date unset: Finish stamps the result with the date of the try, which the tests read
// back through `last`.
ChallengeResult Scored(double score, double block = 64) {
    ChallengeResult r;
    r.score = score;
    r.bestBlock = block;
    return r;
}

// The dates are picked to collide under a weak seed: 31 January stands there for two years, and
// three of them fall in 2027, so a seed that ignored the year, or used only the year, would leave
// fewer than five in the set.
TEST(DailyChallengeTest, EachDateHasItsOwnFixedSeed) {
    const char* dates[] = {"2027-01-30", "2027-01-31", "2027-02-01", "2028-01-31", "2026-12-31"};
    std::set<uint64_t> seeds;
    for (const char* d : dates) {
        EXPECT_EQ(DailyChallengeRecord::SeedFor(d), DailyChallengeRecord::SeedFor(d)) << d;
        seeds.insert(DailyChallengeRecord::SeedFor(d));
    }
    EXPECT_EQ(seeds.size(), std::size(dates)) << "no two dates share a seed";
    // Written down once: a build whose seeds move would deal every player another game that day.
    EXPECT_EQ(DailyChallengeRecord::SeedFor("2027-01-31"), 12075449484677002556ull);
}

TEST(DailyChallengeTest, TheDaysBestRunIsTheCountedTryOrAPracticeThatBeatsEveryEarlierTry) {
    DailyChallengeRecord r;
    r.Begin(At("2027-01-31T09:00:00"));
    EXPECT_TRUE(r.Finish(Scored(500), At("2027-01-31T09:10:00"))) << "the counted try, whatever it scored";
    // The mark to beat starts at 500 from the counted try. 400 is below it and 500 only equals it;
    // 501 and then 800 raise it. 700 beats the counted 500 but not the 800 reached in practice,
    // and a second 800 is again a tie.
    const struct {
        double score;
        bool best;
    } practice[] = {{400, false}, {500, false}, {501, true}, {800, true}, {700, false}, {800, false}};
    for (const auto& p : practice) {
        r.Begin(At("2027-01-31T12:00:00"));
        EXPECT_EQ(r.Finish(Scored(p.score), At("2027-01-31T12:10:00")), p.best) << p.score;
    }
    // The loop's last Finish closed its try, so there is nothing left to finish and even 9000 is
    // turned away.
    EXPECT_FALSE(r.Finish(Scored(9000), At("2027-01-31T12:20:00"))) << "no try in progress";
}

TEST(DailyChallengeTest, OnlyTheDaysFirstTryCounts) {
    DailyChallengeRecord r;
    // Begin tells whether the try counts: true for the first of a date, false for practice.
    EXPECT_TRUE(r.Begin(At("2027-01-31T09:00:00")));
    r.Finish(Scored(500), At("2027-01-31T09:10:00"));
    EXPECT_FALSE(r.Begin(At("2027-01-31T12:00:00"))) << "a second try that day is practice";
    r.Finish(Scored(9000), At("2027-01-31T12:10:00"));
    const ChallengeDay* day = r.Day("2027-01-31");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->score, 500) << "practice never replaces the counted result";
    EXPECT_EQ(day->practiceTries, 1);
    EXPECT_EQ(day->practiceBest, 9000);
    // `last` describes the latest finished try, here the practice, while the day's entry keeps the
    // counted score.
    ASSERT_TRUE(r.last);
    EXPECT_FALSE(r.last->counted);

    // A counted try that was begun and left is still the day's counted try.
    DailyChallengeRecord left;
    EXPECT_TRUE(left.Begin(At("2027-02-01T08:00:00")));
    // The trip through JSON in the middle of a try stands for a restart: both the open try and the
    // fact that it counts must survive it.
    DailyChallengeRecord reloaded = DailyChallengeRecord::FromJson(left.ToJson());
    EXPECT_TRUE(reloaded.inProgress());
    EXPECT_TRUE(reloaded.activeCounted);
    reloaded.Finish(Scored(100), At("2027-02-01T08:30:00"));
    EXPECT_FALSE(reloaded.Begin(At("2027-02-01T09:00:00")));
    EXPECT_TRUE(reloaded.Begin(At("2027-02-02T09:00:00"))) << "the next day counts again";
}

// The date is fixed by Begin; the time given to Finish does not move the result to another day.
TEST(DailyChallengeTest, ATryStartedBeforeMidnightFinishesOnItsOwnDate) {
    DailyChallengeRecord r;
    EXPECT_TRUE(r.Begin(At("2027-01-31T23:59:30")));
    r.Finish(Scored(1200, 128), At("2027-02-01T00:04:00"));
    const ChallengeDay* day = r.Day("2027-01-31");
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->finished);
    EXPECT_EQ(day->score, 1200);
    // An entry for the new date would use up its counted try, and the Begin at the end would
    // return false.
    EXPECT_EQ(r.Day("2027-02-01"), nullptr);
    EXPECT_EQ(r.last->date, "2027-01-31");
    EXPECT_TRUE(r.Begin(At("2027-02-01T00:05:00"))) << "the new day's try is untouched";
}

TEST(DailyChallengeTest, OnlyTheLast30DaysAreKept) {
    DailyChallengeRecord r;
    engine::LocalDateTime day = At("2027-01-01T10:00:00");
    // Day 0 is 1 January and day 44 is 14 February. The step runs once more after the last round,
    // leaving `day` on 15 February.
    for (int i = 0; i < 45; ++i, day = day.AddDays(1)) {
        r.Begin(day);
        r.Finish(Scored(i), day);
    }
    const engine::LocalDateTime last = day.AddDays(-1);  // 2027-02-14
    ASSERT_EQ(r.days.size(), 30u);
    // The window includes its last day: 29 days back from 14 February is 16 January, and 16 days
    // of January with 14 of February make 30.
    EXPECT_EQ(r.days.front().date, DailyChallengeRecord::DateOf(last.AddDays(-29)));
    EXPECT_EQ(r.days.back().date, "2027-02-14");

    // A try in progress keeps its day however long it was left.
    DailyChallengeRecord waiting;
    waiting.Begin(At("2027-01-01T10:00:00"));
    // 1 March is 59 days after the try began, far past the window; only the open try holds the
    // entry.
    waiting.Trim(At("2027-03-01T10:00:00"));
    EXPECT_NE(waiting.Day("2027-01-01"), nullptr);
    waiting.Finish(Scored(7), At("2027-03-01T10:00:00"));
    EXPECT_EQ(waiting.Day("2027-01-01"), nullptr) << "finished, it is older than 30 days";
    // The entry is dropped on finishing, but the result itself stays readable through `last`.
    EXPECT_EQ(waiting.last->date, "2027-01-01");
}

TEST(DailyChallengeTest, ADamagedRecordLosesOnlyItsDamagedEntries) {
    struct Case {
        const char* name;
        // Damage is dealt with entry by entry. 30 February does not exist, so that day is dropped
        // and its neighbour stays. A negative score costs the score but not the day, a repeated
        // date is kept once, and an active try without a real date is not resumed. A valid active
        // try alone adds no day.
        const char* json;
        size_t days;
        bool inProgress;
    } cases[] = {
        {"not json", "{{", 0, false},
        {"a day without a real date",
         R"({"days": [{"date": "2027-02-30", "score": 5}, {"date": "2027-01-31"}]})", 1, false},
        {"a negative score", R"({"days": [{"date": "2027-01-31", "score": -5}]})", 1, false},
        {"an active try of no date", R"({"active": {"date": "tomorrow", "counted": true}})", 0, false},
        {"a day twice", R"({"days": [{"date": "2027-01-31"}, {"date": "2027-01-31"}]})", 1, false},
        {"a try in progress", R"({"active": {"date": "2027-01-31", "counted": true}})", 0, true},
    };
    for (const Case& c : cases) {
        const DailyChallengeRecord r = DailyChallengeRecord::FromJson(c.json);
        EXPECT_EQ(r.days.size(), c.days) << c.name;
        EXPECT_EQ(r.inProgress(), c.inProgress) << c.name;
        for (const ChallengeDay& d : r.days) EXPECT_GE(d.score, 0) << c.name;
    }
}

TEST(DailyChallengeTest, TheSharedTextNamesTheDayTheScoreAndTheTopRow) {
    ChallengeResult r;
    r.date = "2027-01-31";
    r.score = 123456;
    r.bestBlock = 65536;
    // An empty cell (0) becomes the white square. 2 and 512 share the red one, so a colour does
    // not identify a single block value.
    r.topRow = {2, 0, 4, 2048, 512};
    EXPECT_EQ(ShareText(r),
              "Twofold daily 2027-01-31\nScore 123,456, best block 64K\n"
              "\U0001F7E5\u2B1C\U0001F7E7\U0001F7E8\U0001F7E5");
    // The text above matched in full without the mark, so a result counts unless told otherwise.
    r.counted = false;
    EXPECT_NE(ShareText(r).find("(practice)"), std::string::npos);
}

}  // namespace
