// The daily reward in the whole game, headless: claims, restarts on the same and later days
// (the clock set as `--now` sets it), the doubled claim through a rewarded video and its failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "engine/app/application.h"
#include "engine/canvas/graphic.h"
#include "engine/core/scene.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_backend.h"
#include "engine/time/local_date_time.h"
#include "events/game_event_manager.h"
#include "meta/daily_reward/daily_reward.h"
#include "meta/daily_reward/ui_daily_reward.h"
#include "support/headless_game.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays the daily reward ladder in the headless game, claiming through the popup and moving the
// clock with restarts. A claim stores its time in REWARD_CLAMP_DATETIME and its position in
// CLAMP_INDEX, and a start on a later date makes the position after the stored one ready. Tests
// that need an unusual stored state write those two preferences before StartAt. Results are read
// from the dump, or from the popup's own objects where layout and tile states matter.
class DailyRewardBehaviourTest : public test_support::HeadlessGameTest {
  protected:
    void OpenPopup() { Play("press dailyRewardButton\nuntil screen DailyReward 2\nwait 0.4"); }
    int Coins() { return Dump()["profile"]["Coin"]; }
    static bool HasButton(const json& d, const std::string& name) {
        for (const auto& b : d["buttons"])
            if (b == name) return true;
        return false;
    }
    // Points into the running scene, so fetch it again after a restart. Null means that no popup
    // was found.
    UIDailyReward* Popup() {
        auto all = host->scene().FindObjectsOfType<UIDailyReward>();
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(DailyRewardBehaviourTest, FirstClaimThenTheSameDayHasNothingReady) {
    StartAt("2027-01-31T10:00:00");
    json d = Dump();
    EXPECT_EQ(d["dailyReward"]["readyId"], "day1");
    // Positions count from 0 and ids from 1, so position 0 is day1 and dayButton1 is the second
    // tile.
    EXPECT_EQ(d["dailyReward"]["position"], 0);
    const int coins = Coins();
    OpenPopup();
    EXPECT_FALSE(HasButton(Dump(), "dayButton1")) << "only today's rung takes a tap";
    Play("press clampButton\nwait 0.5");
    d = Dump();
    EXPECT_EQ(d["profile"]["Coin"], coins + 50);
    EXPECT_EQ(d["prefs"]["REWARD_CLAMP_DATETIME"], "2027-01-31T10:00:00");
    EXPECT_EQ(d["prefs"]["CLAMP_INDEX"], 0);
    EXPECT_FALSE(HasButton(d, "clampButton"));
    // Calls the claim directly, with and without an index: the refusal has to hold in ClaimToDay
    // itself and not only through the hidden button.
    DailyReward::ClaimToDay();
    DailyReward::ClaimToDay(0);
    EXPECT_EQ(Coins(), coins + 50) << "a second claim on one day pays nothing";

    // The last second of the claim's date still counts as the same day.
    RestartAt("2027-01-31T23:59:59");
    d = Dump();
    EXPECT_TRUE(d["dailyReward"]["claimedToday"]);
    EXPECT_FALSE(d["dailyReward"]["ready"]);
    OpenPopup();
    d = Dump();
    EXPECT_FALSE(HasButton(d, "clampButton"));
    EXPECT_FALSE(HasButton(d, "clampX2Button"));
    UIDailyReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Claim marks the rung already taken, UnClaim the one still to come.
    EXPECT_EQ(popup->rewardButtons[0]->state, UIDailyRewardButton::State::Claim);
    EXPECT_EQ(popup->rewardButtons[1]->state, UIDailyRewardButton::State::UnClaim);
}

// The day after a claim, across a month end and a year end, and after a leap day.
TEST_F(DailyRewardBehaviourTest, ANewCalendarDayHasTheNextRungReady) {
    // The first pair is just over two hours apart, so a new date is enough. The last leaves 30
    // days between claim and start and still gives day2: missed days neither skip rungs nor start
    // the ladder again.
    const struct {
        const char* claim;
        const char* next;
    } cases[] = {
        {"2027-01-31T22:00:00", "2027-02-01T00:00:01"},
        {"2026-12-31T23:00:00", "2027-01-01T09:00:00"},
        {"2028-02-28T12:00:00", "2028-02-29T12:00:00"},
        {"2027-03-05T08:00:00", "2027-04-04T07:00:00"},
    };
    for (const auto& c : cases) {
        StartAt(c.claim);
        OpenPopup();
        Play("press clampButton\nwait 0.3");
        RestartAt(c.next);
        json d = Dump();
        EXPECT_EQ(d["dailyReward"]["readyId"], "day2") << c.next;
        EXPECT_EQ(d["dailyReward"]["position"], 1) << c.next;
        // The files go after the run is closed, so a write made while closing cannot bring them
        // back. The next case then starts with an unclaimed ladder.
        Stop();
        fs::remove(dir / "prefs.json");
        fs::remove(dir / "db1.db");
    }
}

// Starting twice on one day without claiming moves the ladder once.
TEST_F(DailyRewardBehaviourTest, StartsWithoutAClaimDoNotSkipARung) {
    StartAt("2027-01-31T10:00:00");
    OpenPopup();
    Play("press clampButton\nwait 0.3");
    // Three starts on two dates leave position 1 ready, because CLAMP_INDEX moves with a claim and
    // not with a start.
    RestartAt("2027-02-01T08:00:00");
    RestartAt("2027-02-01T09:00:00");
    RestartAt("2027-02-02T09:00:00");
    json d = Dump();
    EXPECT_EQ(d["dailyReward"]["position"], 1);
    EXPECT_EQ(d["prefs"]["CLAMP_INDEX"], 0);
    const int coins = Coins();
    OpenPopup();
    // Today's tile takes the claim just as clampButton does.
    Play("press dayButton1\nwait 0.3");
    d = Dump();
    EXPECT_EQ(d["profile"]["Coin"], coins + 75);
    EXPECT_EQ(d["prefs"]["CLAMP_INDEX"], 1);
    RestartAt("2027-02-03T09:00:00");
    EXPECT_EQ(Dump()["dailyReward"]["readyId"], "day3");
}

TEST_F(DailyRewardBehaviourTest, PastTheLastRungTheLastRewardIsPaidInTheWideFrame) {
    // The stored claim must be in place before the game starts and works out the position.
    OpenPrefs();
    engine::PlayerPrefs::SetInt("CLAMP_INDEX", 8);
    engine::PlayerPrefs::SetString("REWARD_CLAMP_DATETIME", "2027-06-01T10:00:00");
    StartAt("2027-06-02T10:00:00");
    // The position goes on counting past the seven rungs, 8 + 1 = 9, while the reward and the tile
    // stay at the last one, day7 with index 6.
    EXPECT_EQ(Dump()["dailyReward"]["position"], 9);
    EXPECT_EQ(Dump()["dailyReward"]["readyId"], "day7");
    OpenPopup();
    UIDailyReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    engine::GameObject* frame = popup->forceObject.Get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->transform()->sizeDelta(), popup->focusFinalSize);
    const int coins = Coins();
    Play("press dayButton6\nwait 0.3");
    EXPECT_EQ(Coins(), coins + 300);
    // The uncapped position is stored, 9 and not 6.
    EXPECT_EQ(Dump()["prefs"]["CLAMP_INDEX"], 9);
}

// Whichever day is today, the focus frame leaves an even rim around its tile (the face and the lip
// drawn below it), also while the keyboard's focus draws the tile larger.
TEST_F(DailyRewardBehaviourTest, TheFocusFrameRimsTodaysTileEvenly) {
    StartAt("2027-01-31T10:00:00");
    OpenPopup();
    UIDailyReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The popup reads today's index from this shared data, so changing it and calling Refresh
    // makes any tile today's without playing through the days.
    DailyRewardData& data = *DailyReward::Instance()->rewardData;
    const engine::Transform* frame = popup->forceObject->transform();
    auto expectEvenRim = [&](int day, const char* how) {
        const engine::Transform* tile = popup->rewardButtons[day]->transform();
        const auto* face = tile->gameObject()->GetComponent<engine::Image>();
        // A failed ASSERT leaves only this lambda, and the loop goes on with the next day.
        ASSERT_TRUE(face && face->hasShadow);
        // Frame and tile must share one scale, or the rim would change when focus enlarges the
        // tile.
        const float s = tile->localScale().y;
        EXPECT_EQ(frame->localScale().y, s) << how << ", day " << day + 1;
        const engine::Vector2 at = frame->anchoredPosition(), size = frame->sizeDelta() * s;
        const engine::Vector2 tileAt = tile->anchoredPosition(), tileSize = tile->sizeDelta() * s;
        // Say the scale is 1, the tile is 100 high at y 0 and its lip offset is -10. A frame 120
        // high at y -5 spans 55 to -65, so it leaves 55 - 50 = 5 above and -60 + 65 = 5 below.
        const float rimAbove = (at.y + size.y / 2) - (tileAt.y + tileSize.y / 2);
        const float rimBelow = (tileAt.y - tileSize.y / 2 + face->shadowOffset.y * s) - (at.y - size.y / 2);
        EXPECT_GT(rimAbove, 0) << how << ", day " << day + 1;
        EXPECT_FLOAT_EQ(rimAbove, rimBelow) << how << ", day " << day + 1;
        EXPECT_FLOAT_EQ(at.x, tileAt.x) << how << ", day " << day + 1;
    };
    for (int day = 0; day < static_cast<int>(popup->rewardButtons.size()); ++day) {
        data.claimToDayIndex = day;
        popup->Refresh();
        expectEvenRim(day, "resting");
    }
    data.claimToDayIndex = 4;
    popup->Refresh();
    Play("key Tab\nwait 0.1");
    // Without this check the focused case could pass on a tile that was never enlarged.
    ASSERT_GT(popup->rewardButtons[4]->transform()->localScale().y, 1) << "Tab focuses today's tile";
    expectEvenRim(4, "focused");
}

// A stored claim time in another form (a locale's, a hand edit) counts as never claimed.
TEST_F(DailyRewardBehaviourTest, AnUnreadableClaimTimeCountsAsNeverClaimed) {
    OpenPrefs();
    // With a readable date this index would make position 4 ready; the unreadable one sends the
    // ladder back to 0.
    engine::PlayerPrefs::SetInt("CLAMP_INDEX", 3);
    engine::PlayerPrefs::SetString("REWARD_CLAMP_DATETIME", "1/31/2027 10:00:00 AM");
    StartAt("2027-01-31T10:00:00");
    const json d = Dump();
    EXPECT_EQ(d["dailyReward"]["readyId"], "day1");
    EXPECT_EQ(d["dailyReward"]["position"], 0);
}

TEST_F(DailyRewardBehaviourTest, TheDoubledClaimPaysTwiceAndCountsOneVideo) {
    int videos = 0;
    // The callable holds a reference to the local counter, so it has to be removed before the test
    // returns.
    const GameEvent<int32_t> count = GameEvent<int32_t>::FromCallable([&videos](int32_t v) { videos += v; });
    const int32_t watch = GameEventID::Hash("WatchVideoAds");
    GameEventManager::RegisterInt(watch, count);
    StartAt("2027-01-31T10:00:00");
    OpenPopup();
    Play("press clampButton\nwait 0.3");
    // The second day is used so that the doubled amount is 2 x 75 = 150.
    RestartAt("2027-02-01T10:00:00");
    const int coins = Coins();
    OpenPopup();
    // The payment is checked while the ad is still open; it is closed only after the checks.
    Play("press clampX2Button\nuntil ad REWARD Showing 3\nwait 6.5");
    const json d = Dump();
    EXPECT_EQ(d["profile"]["Coin"], coins + 150);
    EXPECT_TRUE(HasToast(d, "Double reward collected!"));
    EXPECT_TRUE(d["dailyReward"]["claimedToday"]);
    EXPECT_EQ(videos, 1);
    Play("ad close\nuntil ad REWARD NotReady 2");
    GameEventManager::RemoveInt(watch, count);
}

TEST_F(DailyRewardBehaviourTest, AnEarlyClosedOrFailedVideoPaysNothing) {
    // Each list of pairs becomes a JSON object. The first closes the video after 1.5, inside the
    // wait of 2 below; the second makes showing it fail.
    const json failures[] = {{{"closeEarly", true}, {"closeEarlyAfter", 1.5}}, {{"showFailure", true}}};
    for (const json& failure : failures) {
        AdsConfig(failure);
        StartAt("2027-01-31T10:00:00");
        const int coins = Coins();
        OpenPopup();
        Play("press clampX2Button\nwait 2");
        // Read before the long wait, as a toast may be gone by then. Only the failed showing is
        // expected to give this message.
        if (failure.contains("showFailure")) {
            EXPECT_TRUE(HasToast(Dump(), "The reward could not be given. Please try again."));
        }
        // Together with the first wait this is 8, longer than the 6.5 after which the full video
        // has paid, so a late payment would show.
        Play("wait 6");
        const json d = Dump();
        EXPECT_EQ(d["profile"]["Coin"], coins) << failure;
        EXPECT_FALSE(d["dailyReward"]["claimedToday"]) << failure;
        // Both ways to claim are back, so the failed video has not used up the day.
        EXPECT_TRUE(HasButton(d, "clampButton")) << failure;
        EXPECT_TRUE(HasButton(d, "clampX2Button")) << failure;
        Stop();
        fs::remove(dir / "prefs.json");
    }
}

}  // namespace
