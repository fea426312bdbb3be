// The daily quests in the whole game, headless: the day's targets from the days since the first
// play (the clock set as `--now` sets it), progress from the game's events, claims that survive a
// restart on the same day and are cleared on the next, and the coin reward.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "data/player_statistics.h"
#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_backend.h"
#include "engine/time/local_date_time.h"
#include "events/game_event_manager.h"
#include "meta/badges/ui_waiting_badge.h"
#include "meta/daily_quest/daily_quest_manager.h"
#include "meta/daily_quest/reward_manager.h"
#include "support/headless_game.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the whole game headless and checks the daily quests through the state dump. Events go in
// through GameEventManager, claims go through the real quest screen, and goals, progress and coins
// are read back from a new dump after each step. StartAt begins a run at a given clock time, and
// RestartAt begins another one on the stored files, which is how a change of day is played. Coin
// checks compare with a balance read just before the claim, so they hold whatever the player
// started with.
class DailyQuestBehaviourTest : public test_support::HeadlessGameTest {
  protected:
    // A missing badge object and a missing source both give false. A negative check therefore
    // proves something only beside a positive one for the same source, as the menu test has.
    bool BadgeShown(UIWaitingBadge::Source source) {
        for (UIWaitingBadge* b : host->scene().FindObjectsOfType<UIWaitingBadge>())
            if (b->source == source) return b->badge && b->badge->activeSelf();
        return false;
    }
    // Takes a new dump on each call, so call it again after an event instead of keeping an old
    // result. An unknown id gives null: comparing its fields with a number fails and testing them
    // as a bool throws, so a misspelt id is noticed.
    json Quest(const std::string& id) {
        const json d = Dump();
        for (const auto& q : d["quests"])
            if (q["id"] == id) return q;
        return {};
    }
    // Carries an int32_t only; block creation is raised with a BigNumber and so bypasses this
    // helper. The name is hashed at run time, so a misspelt one still compiles.
    static void Raise(const char* event, int32_t value) {
        GameEventManager::Raise(GameEventID::Hash(event), value, true);
    }
    void ClaimInScreen(const std::string& id) {
        // Must start where dailyQuestButton can be pressed. The closing Escape returns there, so
        // calls can follow one another. Pressing the button of an unreached quest is allowed and
        // pays nothing.
        Play("press dailyQuestButton\nuntil screen DailyQuest 2\nwait 0.4\npress quest" + id +
             "Button\nwait 0.3\nkey Escape\nwait 0.5");
    }
};

// Merge and watch targets by the days since the first play: 0, 2 and 3 days on, across a month end.
TEST_F(DailyQuestBehaviourTest, TargetsFollowTheDaysSinceTheFirstPlay) {
    // The 31st puts the later starts in the next month: subtracting days of the month would give 2
    // - 31 = -29 instead of 2.
    StartAt("2027-01-31T10:00:00");
    json d = Dump();
    EXPECT_EQ(d["prefs"]["QUEST_DATETIME"], "2027-01-31T10:00:00");
    EXPECT_EQ(d["prefs"]["QUEST_LASTDATETIME"], "2027-01-31T10:00:00");
    EXPECT_EQ(Quest("MergeBlock")["goal"], 200);
    EXPECT_EQ(Quest("MergeBlock")["description"], "Merge 200 blocks");
    EXPECT_EQ(Quest("WatchVideoAds")["goal"], 1);
    EXPECT_EQ(Quest("WatchVideoAds")["description"], "Watch a video");
    EXPECT_EQ(Quest("WatchVideoAds")["reward"], 60);
    EXPECT_EQ(Quest("UseBooster")["description"], "Use boosters twice");
    // The four are the merge, create, booster and video quests.
    EXPECT_EQ(Quest("CompleteAll")["goal"], 4);
    RestartAt("2027-02-02T10:00:00");
    EXPECT_EQ(Quest("MergeBlock")["goal"], 400);
    EXPECT_EQ(Quest("WatchVideoAds")["goal"], 1);
    RestartAt("2027-02-03T10:00:00");
    // The merge goal falls back from 400 to 200 on day 3, while the video goal rises from 1 to 2
    // and its reward from 60 to 120, still 60 a video.
    EXPECT_EQ(Quest("MergeBlock")["goal"], 200);
    EXPECT_EQ(Quest("WatchVideoAds")["goal"], 2);
    EXPECT_EQ(Quest("WatchVideoAds")["description"], "Watch 2 videos");
    EXPECT_EQ(Quest("WatchVideoAds")["reward"], 120);
    // The first-play date stays through restarts within the year, since the day count is taken
    // from it.
    EXPECT_EQ(Dump()["prefs"]["QUEST_DATETIME"], "2027-01-31T10:00:00");
    // A new year starts the count again.
    RestartAt("2028-01-01T10:00:00");
    EXPECT_EQ(Dump()["prefs"]["QUEST_DATETIME"], "2028-01-01T10:00:00");
    EXPECT_EQ(Quest("MergeBlock")["goal"], 200);
}

// A merge event worth more than the rest completes the quest without running past it; the other
// three reached make "complete all" claimable.
TEST_F(DailyQuestBehaviourTest, EventsReachTheQuestsAndCompleteAll) {
    StartAt("2027-01-31T10:00:00");
    Raise("MergedCell", 198);
    EXPECT_EQ(Quest("MergeBlock")["progress"], 198);
    // 198 + 5 = 203, held at the goal of 200.
    Raise("MergedCell", 5);
    EXPECT_EQ(Quest("MergeBlock")["progress"], 200);
    EXPECT_TRUE(Quest("MergeBlock")["claimable"]);
    EXPECT_EQ(Dump()["questsClaimable"], 1);
    GameEventManager::Raise(GameEventID::Hash("BlockCreate"), BigNumber(256, 0), true);
    EXPECT_FALSE(Quest("CreateBlock")["claimable"]) << "created blocks add up to the 512 target";
    GameEventManager::Raise(GameEventID::Hash("BlockCreate"), BigNumber(256, 0), true);
    EXPECT_TRUE(Quest("CreateBlock")["claimable"]);
    Raise("UseBooster", 1);
    Raise("UseBooster", 1);
    // Three of the four quests are reached here, so the video is the one still needed.
    EXPECT_FALSE(Quest("CompleteAll")["claimable"]);
    Raise("WatchVideoAds", 1);
    EXPECT_TRUE(Quest("CompleteAll")["claimable"]);
    // Counts quests reached, not claimed: nothing has been claimed yet.
    EXPECT_EQ(Quest("CompleteAll")["progress"], 4);
    // The four quests and CompleteAll itself.
    EXPECT_EQ(Dump()["questsClaimable"], 5);
    const int coins = Dump()["profile"]["Coin"];
    ClaimInScreen("CompleteAll");
    EXPECT_EQ(Dump()["profile"]["Coin"], coins + 100);
    // Claiming CompleteAll takes only its own reward; the other four still wait for their claims.
    EXPECT_EQ(Dump()["questsClaimable"], 4);
}

// A claimed quest is written to its own DailyQuestData_ entry and comes back on the same date.
// Progress without a claim is not stored, so the 20 merges are gone after the restart.
TEST_F(DailyQuestBehaviourTest, AClaimSurvivesTheDayAndGoesOnTheNext) {
    StartAt("2027-03-05T09:00:00");
    Raise("WatchVideoAds", 1);
    Raise("MergedCell", 20);
    const int coins = Dump()["profile"]["Coin"];
    ClaimInScreen("WatchVideoAds");
    json d = Dump();
    EXPECT_EQ(d["profile"]["Coin"], coins + 60);
    EXPECT_TRUE(HasToast(d, "+60 coins!"));
    EXPECT_TRUE(d["prefs"].contains("DailyQuestData_WatchVideoAds"));
    ClaimInScreen("MergeBlock");  // not reached: nothing
    EXPECT_EQ(Dump()["profile"]["Coin"], coins + 60);

    RestartAt("2027-03-05T21:00:00");
    EXPECT_TRUE(Quest("WatchVideoAds")["claimed"]);
    EXPECT_EQ(Quest("WatchVideoAds")["progress"], 1);
    EXPECT_EQ(Quest("MergeBlock")["progress"], 0) << "unclaimed progress lives in memory only";
    // A further event after the claim must not make the quest pay again.
    Raise("WatchVideoAds", 1);
    ClaimInScreen("WatchVideoAds");
    EXPECT_EQ(Dump()["profile"]["Coin"], coins + 60) << "claimed once a day";

    // Only 23 hours after the first start: the calendar date renews the quests, not a full day
    // gone by.
    RestartAt("2027-03-06T08:00:00");
    EXPECT_FALSE(Quest("WatchVideoAds")["claimed"]);
    EXPECT_EQ(Quest("WatchVideoAds")["progress"], 0);
    EXPECT_FALSE(Dump()["prefs"].contains("DailyQuestData_WatchVideoAds"));
}

// A clock set back renews nothing: not across a month end, and not when it comes forward again to
// the day a quest was claimed on.
TEST_F(DailyQuestBehaviourTest, AClockSetBackRenewsNoQuest) {
    // In the first case the day of the month rises from 1 to 28 though the date goes back, and in
    // the last the month rises too, so comparing single parts of the date would renew the quest.
    // The cases with two starts go back and then return to the day of the claim.
    const struct {
        const char* claimedOn;
        std::vector<const char*> laterStarts;
    } cases[] = {
        {"2027-03-01T09:00:00", {"2027-02-28T09:00:00"}},
        {"2027-03-05T09:00:00", {"2027-03-04T09:00:00", "2027-03-05T10:00:00"}},
        {"2027-01-01T09:00:00", {"2026-12-31T09:00:00", "2027-01-01T10:00:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimedOn);
        // Drops the claim of the case before. A file that does not exist yet is no error for
        // remove.
        fs::remove(dir / "prefs.json");
        StartAt(c.claimedOn);
        Raise("WatchVideoAds", 1);
        ClaimInScreen("WatchVideoAds");
        const int coins = Dump()["profile"]["Coin"];
        for (const char* start : c.laterStarts) {
            RestartAt(start);
            EXPECT_TRUE(Quest("WatchVideoAds")["claimed"]) << start;
            Raise("WatchVideoAds", 1);
            ClaimInScreen("WatchVideoAds");
            EXPECT_EQ(Dump()["profile"]["Coin"], coins) << start << ": claimed twice on one day";
        }
        // The first ten characters are the date. The time is left out because a later start on the
        // same day may differ in it.
        const std::string last = Dump()["prefs"]["QUEST_LASTDATETIME"];
        EXPECT_EQ(last.substr(0, 10), std::string(c.claimedOn).substr(0, 10))
            << "the last day never moves back";
        // Closes the run before the next case deletes its preferences.
        Stop();
    }
}

// The highest block stored in the profile sets the target, though the quests start before it is read.
TEST_F(DailyQuestBehaviourTest, TheCreateTargetFollowsTheSavedHighestBlock) {
    StartAt("2027-01-31T10:00:00");
    DataManager::playerStatistics()->SetAndSave<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT,
                                                           BigNumber(1024, 0));
    Play("wait 0.2");
    // Restarting on the same date leaves the stored block as the only reason for a new target:
    // 1024 doubled is 2048.
    RestartAt("2027-01-31T11:00:00");
    EXPECT_EQ(Dump()["profile"]["BlockHight"], "1024");
    EXPECT_EQ(Quest("CreateBlock")["target"], "2048");
}

TEST_F(DailyQuestBehaviourTest, TheCreateTargetDoublesTheHighestBlock) {
    StartAt("2027-01-31T10:00:00");
    EXPECT_EQ(Quest("CreateBlock")["target"], "512");  // the highest block starts below 256
    DataManager::playerStatistics()->Set<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, BigNumber(1024, 0));
    // Set changes the profile in memory, and running the setup again derives the target from it
    // without a restart.
    DailyQuestManager::Instance()->SetupQuest();
    EXPECT_EQ(Quest("CreateBlock")["target"], "2048");
}

// Stored texts the game did not write count as missing, with a warning.
TEST_F(DailyQuestBehaviourTest, UnreadableStoredTextsCountAsMissing) {
    // The texts are stored before the game starts, so its first read meets them. The last date is
    // readable and on the day of the start, so a change of day cannot explain the result.
    engine::PlayerPrefs::Open((dir / "prefs.json").string());
    engine::PlayerPrefs::SetString("QUEST_DATETIME", "31.01.2027");
    engine::PlayerPrefs::SetString("QUEST_LASTDATETIME", "2027-01-31T10:00:00");
    engine::PlayerPrefs::SetString("DailyQuestData_MergeBlock", R"({"goalAmount": "x"})");
    StartAt("2027-01-31T12:00:00");
    EXPECT_EQ(Dump()["prefs"]["QUEST_DATETIME"], "2027-01-31T12:00:00");
    EXPECT_FALSE(Quest("MergeBlock")["claimed"]);
    EXPECT_EQ(Quest("MergeBlock")["goal"], 200);
}

TEST_F(DailyQuestBehaviourTest, OnlyCoinRewardsArePaid) {
    StartAt("2027-01-31T10:00:00");
    const json before = Dump();
    const int coins = before["profile"]["Coin"];
    // Smash is an item the profile does hold, so an unchanged count shows that the reward was
    // ignored, not merely unknown to the dump.
    RewardManager::AddReward("Smash", 3);
    Play("wait 0.2");
    json d = Dump();
    EXPECT_EQ(d["profile"]["Coin"], coins);
    EXPECT_EQ(d["profile"]["Smash"], before["profile"]["Smash"]);
    EXPECT_FALSE(HasToast(d, "+3 coins!"));
    RewardManager::AddReward("Coin", 25);
    Play("wait 0.2");
    d = Dump();
    EXPECT_EQ(d["profile"]["Coin"], coins + 25);
    EXPECT_TRUE(HasToast(d, "+25 coins!"));
}

}  // namespace

// The menu's dots: Daily while a reward waits, Quests while a quest waits for its claim.
TEST_F(DailyQuestBehaviourTest, MenuBadgesShowWhatWaits) {
    StartAt("2027-01-31T10:00:00");
    // Gives the badges time to follow the state before they are read.
    Play("wait 0.1");
    EXPECT_TRUE(BadgeShown(UIWaitingBadge::Source::DailyReward));
    EXPECT_FALSE(BadgeShown(UIWaitingBadge::Source::DailyQuest));
    // One video is the whole goal on the first day, so this single event makes the quest
    // claimable.
    Raise("WatchVideoAds", 1);
    Play("wait 0.1");
    EXPECT_TRUE(BadgeShown(UIWaitingBadge::Source::DailyQuest));
    ClaimInScreen("WatchVideoAds");
    // Claims the daily reward as well, so both dots must be out at the end.
    Play(
        "press dailyRewardButton\nuntil screen DailyReward 2\nwait 0.4\npress clampButton\nwait 0.3\nkey "
        "Escape\nwait 0.5");
    EXPECT_FALSE(BadgeShown(UIWaitingBadge::Source::DailyQuest));
    EXPECT_FALSE(BadgeShown(UIWaitingBadge::Source::DailyReward));
}
