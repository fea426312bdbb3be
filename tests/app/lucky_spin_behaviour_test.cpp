// The shop's lucky spin in the whole game, headless: a stop at a known multiplier pays base coins
// times it once the video has paid out, counting one video; a video closed early or failing pays
// nothing and sets the wheel rolling again; the dump shows the wheel's state throughout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene.h"
#include "events/game_event_manager.h"
#include "meta/shop/ui_lucky_spin.h"
#include "support/headless_game.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LuckySpinBehaviourTest : public test_support::HeadlessGameTest {
  protected:
    int videos = 0;
    const int32_t watch = GameEventID::Hash("WatchVideoAds");
    const GameEvent<int32_t> count = GameEvent<int32_t>::FromCallable([this](int32_t v) { videos += v; });

    void SetUp() override {
        HeadlessGameTest::SetUp();
        GameEventManager::RegisterInt(watch, count);
    }
    void TearDown() override {
        GameEventManager::RemoveInt(watch, count);
        HeadlessGameTest::TearDown();
    }

    void OpenShop() {
        Launch();
        Play("until screen Main 8\npress shopButton\nuntil screen Shop 2\npress tabCoins\nwait 0.4");
    }
    UILuckySpin* Spin() { return host->scene().FindObjectOfType<UILuckySpin>(true); }
    // Puts the bar at `bar` and presses Stop before another frame moves it.
    void StopAt(float bar) {
        UILuckySpin* spin = Spin();
        ASSERT_NE(spin, nullptr);
        spin->wheel->UpdateValue(bar);
        Play("press spinStopButton");
    }
    int Coins() { return Dump()["profile"]["Coin"]; }
    static bool HasButton(const json& d, const std::string& name) {
        for (const auto& b : d["buttons"])
            if (b == name) return true;
        return false;
    }
};

TEST_F(LuckySpinBehaviourTest, AStopPaysBaseTimesTheMultiplierAfterTheVideo) {
    OpenShop();
    json d = Dump();
    EXPECT_EQ(d["spin"]["state"], "Rolling");
    EXPECT_TRUE(d["spin"]["rolling"]);
    const int base = d["spin"]["baseCoins"];
    ASSERT_GT(base, 0);

    struct Case {
        float bar;
        float multiplier;
    };
    // The shipped zones: x2 from the left, x3 from 0.55, x5 from 0.85.
    const Case cases[] = {{0.3f, 2}, {0.7f, 3}, {0.95f, 5}};
    for (const Case& c : cases) {
        const int before = Coins();
        videos = 0;
        StopAt(c.bar);
        d = Dump();
        EXPECT_EQ(d["spin"]["state"], "Watching") << c.bar;
        EXPECT_FALSE(d["spin"]["rolling"]) << c.bar;
        EXPECT_EQ(d["spin"]["multiplier"], c.multiplier) << c.bar;
        EXPECT_EQ(d["spin"]["text"], Kelvor::UI::UIMultiReward::MultiplierText(c.multiplier)) << c.bar;
        EXPECT_FALSE(HasButton(d, "spinStopButton")) << "Stop rests while its video runs";
        Spin()->Press();
        Play("wait 1");
        EXPECT_EQ(Dump()["spin"]["state"], "Watching");

        Play("until ad REWARD Showing 3\nwait 6.5\nad close\nuntil ad REWARD NotReady 2\nwait 0.2");
        const int paid = base * static_cast<int>(c.multiplier);
        d = Dump();
        EXPECT_EQ(d["profile"]["Coin"], before + paid) << c.bar;
        EXPECT_TRUE(HasToast(d, "+" + std::to_string(paid) + " coins!")) << c.bar;
        EXPECT_EQ(videos, 1) << c.bar;
        EXPECT_EQ(d["spin"]["state"], "Paid");
        EXPECT_FALSE(d["spin"]["rolling"]) << "the paid multiplier stays shown";
        EXPECT_EQ(d["spin"]["lastPayout"], paid);

        Play("press spinStopButton\nwait 0.3");  // SPIN: rolling again
        d = Dump();
        EXPECT_EQ(d["spin"]["state"], "Rolling");
        EXPECT_TRUE(d["spin"]["rolling"]);
    }

    // Another tab in view: the bar rests until the Coins page is back.
    Play("press tabBoosters\nwait 0.6");
    EXPECT_FALSE(Dump()["spin"]["rolling"]);
    Play("press tabCoins\nwait 0.6");
    EXPECT_TRUE(Dump()["spin"]["rolling"]);

    // A closed shop's bar rests and sweeps again when the shop opens.
    Play("press closeButton\nuntil screen Main 3\nwait 0.4");
    EXPECT_FALSE(Dump()["spin"]["rolling"]);
    Play("press shopButton\nuntil screen Shop 2\npress tabCoins\nwait 0.4");
    d = Dump();
    EXPECT_TRUE(d["spin"]["rolling"]);
    EXPECT_EQ(d["spin"]["state"], "Rolling");

    // Kept: the coins survive a restart.
    const int total = Coins();
    Stop();
    Launch();
    Play("until screen Main 8");
    EXPECT_EQ(Coins(), total);
}

TEST_F(LuckySpinBehaviourTest, AVideoClosedEarlyOrFailingPaysNothingAndRollsAgain) {
    const json failures[] = {{{"closeEarly", true}, {"closeEarlyAfter", 1.5}}, {{"showFailure", true}}};
    for (const json& failure : failures) {
        AdsConfig(failure);
        OpenShop();
        const int coins = Coins();
        StopAt(0.95f);
        EXPECT_EQ(Dump()["spin"]["state"], "Watching") << failure;
        Play("wait 2");
        if (failure.contains("showFailure")) {
            EXPECT_TRUE(HasToast(Dump(), "The reward could not be given. Please try again.")) << failure;
        }
        Play("wait 6");
        const json d = Dump();
        EXPECT_EQ(d["profile"]["Coin"], coins) << failure;
        EXPECT_EQ(videos, 0) << failure;
        EXPECT_EQ(d["spin"]["state"], "Rolling") << failure;
        EXPECT_TRUE(d["spin"]["rolling"]) << failure;
        EXPECT_EQ(d["spin"]["lastPayout"], 0) << failure;
        // The rolling wheel takes the next stop.
        StopAt(0.3f);
        EXPECT_EQ(Dump()["spin"]["state"], "Watching") << failure;
        Play("wait 8");
        Stop();
        fs::remove(dir / "prefs.json");
    }
}

}  // namespace
