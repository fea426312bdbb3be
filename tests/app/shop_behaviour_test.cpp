// The shop in the whole game, headless: items priced in videos, their stored counts, what a
// purchase grants, and the items that are shown but not sold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "engine/app/application.h"
#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_backend.h"
#include "gameplay/controller/gameplay_controller.h"
#include "meta/shop/store_manager.h"
#include "support/headless_game.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays the shop through scripted input and checks the outcome in state dumps and in the store's
// own events. Start launches the game and subscribes to StoreManager, so failed and bought record
// what the store reports from then on; a test that edits settings has to do so before calling it.
// WatchFor carries one rewarded video from the press to the close, and tests repeat it until an
// item's price is met. Results are then read from the profile, the item's count and the stored
// preferences.
class ShopBehaviourTest : public test_support::HeadlessGameTest {
  protected:
    // Messages from OnBuyFailed in order of arrival. They include the progress reports of an item
    // that still needs more videos, so an entry here is not always an error.
    std::vector<std::string> failed;
    int bought = 0;

    void Start() {
        Launch();
        Play("until screen Main 8");
        StoreManager* m = StoreManager::Instance();
        // A fatal assertion in a helper returns from the helper alone; here that keeps the null
        // manager from being used two lines down.
        ASSERT_NE(m, nullptr);
        m->OnBuyFailed.Add([this](const std::string& message) { failed.push_back(message); });
        m->OnBuySuccess.Add([this](const StoreItem&) { ++bought; });
    }
    bool Pressable(const std::string& button) {
        const json names = Dump()["buttons"];
        return std::find(names.begin(), names.end(), button) != names.end();
    }
    void WatchFor(const std::string& button) {
        // The 6.5 seconds outlast the five-second countdown and the second before the reward pays,
        // so the close comes after the payment. Waiting for NotReady and a little longer leaves
        // the button ready for another call.
        Play("press " + button +
             "\nuntil ad REWARD Showing 3\nwait 6.5\nad close\nuntil ad REWARD NotReady 2\nwait 0.3");
    }
};

TEST_F(ShopBehaviourTest, AThreeVideoItemIsBoughtOnTheThirdAndAgainAfter) {
    Start();
    const int smash = Dump()["profile"]["Smash"];
    Play("press shopButton\nuntil screen Shop 2\nwait 0.4");
    WatchFor("store_smash_packButton");
    WatchFor("store_smash_packButton");
    // Each video short of the price comes back through OnBuyFailed with the running count: 1 and 2
    // of 3, with nothing granted yet.
    EXPECT_EQ(failed, (std::vector<std::string>{"store_smash_pack : Not enougt Ad: 1",
                                                "store_smash_pack : Not enougt Ad: 2"}));
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(Dump()["profile"]["Smash"], smash);
    WatchFor("store_smash_packButton");
    json d = Dump();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(d["profile"]["Smash"], smash + 3);
    EXPECT_TRUE(HasToast(d, "Got 3 Smash boosters!"));
    // The count stays at 3 after the purchase instead of returning to zero, and the same number is
    // kept in the preferences under the item's id.
    EXPECT_EQ(d["shop"][0]["count"], 3);
    EXPECT_EQ(d["prefs"]["store_smash_pack"], 3);
    // With three videos already counted, a single further one buys the pack again: bought goes
    // from 1 to 2 and Smash from +3 to +6.
    WatchFor("store_smash_packButton");
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(Dump()["profile"]["Smash"], smash + 6);
    EXPECT_EQ(Dump()["shop"][1]["count"], 0) << "each item counts its own videos";
}

// The theme pack unlocks the three locked themes once its four videos are watched (kept in the
// stored preferences); the picker then lets the player choose one.
TEST_F(ShopBehaviourTest, TheThemePackUnlocksItsThemesForThePicker) {
    Start();
    Play("press shopButton\nuntil screen Shop 2\nwait 0.4");
    EXPECT_FALSE(Pressable("store_theme_packButton")) << "on the Themes tab, not in view yet";
    Play("press tabThemes\nwait 0.4");
    for (int i = 0; i < 3; ++i) WatchFor("store_theme_packButton");
    // The key must be absent, not merely zero, while the fourth video is outstanding.
    EXPECT_FALSE(Dump()["prefs"].contains("bg-unlocked-bg_forest")) << "three of four videos";
    WatchFor("store_theme_packButton");
    const json d = Dump();
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(HasToast(d, "Unlocked 3 themes!")) << d["screens"].dump();
    for (const char* id : {"bg_forest", "bg_candy", "bg_night"})
        EXPECT_EQ(d["prefs"]["bg-unlocked-" + std::string(id)], 1) << id;

    // Leaves the shop and picks a theme that was locked before, which proves that the picker reads
    // the unlock and not just that the preference was written.
    Play(
        "press closeButton\nuntil screen Main 3\nwait 0.4\npress themesButton\nwait 0.6\npress "
        "themebg_night\nwait 0.3");
    EXPECT_EQ(Dump()["profile"]["currentBG"], "bg_night");
}

// The tabs swipe with the mouse through the game's input: a long drag moves one page, a short one
// settles back, and a drag that starts on an item's button buys nothing.
TEST_F(ShopBehaviourTest, TheTabsSwipeWithTheMouse) {
    Start();
    Play("press shopButton\nuntil screen Shop 2\nwait 0.4");
    EXPECT_TRUE(Pressable("store_smash_packButton"));
    // Drags are start x, start y, end x, end y. This one runs 500 to the left and turns the page;
    // the next runs only 80 to the right and springs back.
    Play("drag 800 1300 300 1300\nwait 0.4");
    EXPECT_TRUE(Pressable("store_theme_packButton"));
    EXPECT_FALSE(Pressable("store_smash_packButton"));
    Play("drag 300 1300 380 1300\nwait 0.4");
    EXPECT_TRUE(Pressable("store_theme_packButton")) << "a short drag stays on the page";
    // Taken before the drag so that the rewarded placement can be compared with its own earlier
    // state, whatever that was.
    const json before = Dump();
    Play("drag 830 712 230 712\nwait 0.4");  // from the theme pack's buy button
    const json d = Dump();
    EXPECT_EQ(d["ads"]["REWARD"], before["ads"]["REWARD"]) << "the drag asked for no video";
    EXPECT_FALSE(Pressable("store_theme_packButton")) << "on to the Coins page";
    // Two drags to the right, because the Coins page is two pages away from the first, with Themes
    // between them.
    Play("drag 200 1300 1000 1300\nwait 0.4\ndrag 200 1300 1000 1300\nwait 0.4");
    EXPECT_TRUE(Pressable("store_smash_packButton")) << "back on the first page";
}

// What the shop does not sell is not listed: no row of the coin pile, no "not sold" line.
TEST_F(ShopBehaviourTest, OnlyItemsOnSaleAreListed) {
    Start();
    Play("press shopButton\nuntil screen Shop 2\nwait 0.4");
    engine::Scene& scene = host->scene();
    EXPECT_NE(scene.FindByName("store_theme_packRow", true), nullptr);
    EXPECT_EQ(scene.FindByName("store_coin_pileRow", true), nullptr);
    for (auto* t : scene.FindObjectsOfType<engine::Text>()) EXPECT_NE(t->text, "Not sold yet");
}

TEST_F(ShopBehaviourTest, ItemsNotSoldForVideosDoNothing) {
    Start();
    const json before = Dump();
    // Buy is called directly, so the refusal is tested in the manager itself and does not depend
    // on what the shop screen lets the player press.
    StoreManager::Instance()->Buy("store_coin_pile");
    StoreManager::Instance()->Buy("no_such_item");
    Play("wait 1");
    const json d = Dump();
    EXPECT_EQ(d["ads"]["REWARD"], before["ads"]["REWARD"]);
    EXPECT_EQ(d["profile"]["Coin"], before["profile"]["Coin"]);
    // The refusal is silent: neither event fires, unlike a video that fails.
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(bought, 0);
}

TEST_F(ShopBehaviourTest, AFailedVideoCountsNothing) {
    std::ifstream in(settings.assetDir + "/config/ads.json");
    json ads = json::parse(in);
    ads["showFailure"] = true;
    std::ofstream(dir / "ads.json") << ads.dump();
    settings.adsConfig = (dir / "ads.json").string();
    Start();
    Play("press shopButton\nuntil screen Shop 2\nwait 0.4\npress store_swap_packButton\nwait 1.5");
    const json d = Dump();
    EXPECT_TRUE(HasToast(d, "The purchase did not go through."));
    EXPECT_EQ(failed, (std::vector<std::string>{"IAP Failed: store_swap_pack : Get Reward Failed!"}));
    EXPECT_EQ(d["shop"][1]["count"], 0);
}

// A button made after the shop started is wired when it registers.
TEST_F(ShopBehaviourTest, ALateButtonIsWiredOnRegistration) {
    Start();
    // Declared outside the scope because the click has to come after the scope has ended and the
    // components have woken.
    engine::Button* button = nullptr;
    {
        // Woken whole at the end of the scope, as a screen built from a template would be.
        engine::Scene::ConstructionScope scope(host->scene());
        engine::GameObject* go = engine::GameObject::CreateUI("lateBuy");
        button = go->AddComponent<engine::Button>();
        go->AddComponent<StoreBuyButton>()->id = "store_swap_pack";
    }
    // Invokes the click handlers directly, so the button needs no place on a visible screen; a
    // video starts only if registration attached the purchase.
    button->onClick.Invoke();
    Play("until ad REWARD Showing 3\nwait 6.5\nad close\nuntil ad REWARD NotReady 2");
    EXPECT_EQ(Dump()["shop"][1]["count"], 1);
}

}  // namespace

namespace {

TEST_F(ShopBehaviourTest, GetItemGrantsTheBoosterAfterOneVideo) {
    Start();
    const int swap = Dump()["profile"]["Swap"];
    GameplayController::GetItem("Swap", 2);
    Play("until ad REWARD Showing 3\nwait 6.5");
    const json d = Dump();
    EXPECT_EQ(d["profile"]["Swap"], swap + 2);
    EXPECT_TRUE(HasToast(d, "+2 Swap!"));
    Play("ad close\nuntil ad REWARD NotReady 2");
}

}  // namespace
