// The outside services in the whole game, headless: the coin button's rewarded video and its
// failure paths switched on from the ads settings file, the interstitial after a lost game, the
// start-up online with a forced update from a loopback document and offline, and the rate button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/loopback_http_server.h"
#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_backend.h"
#include "engine/sound/audio_source.h"
#include "meta/rating/review_manager.h"
#include "services/review/review_service.h"
#include "support/headless_game.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ServicesBehaviourTest : public test_support::HeadlessGameTest {
  protected:
    void Start() {
        Launch();
        Dump();  // forget what an earlier test left in the dump's since-last lists
    }
    static bool Visible(const json& d, const std::string& screen) {
        for (const auto& s : d["screens"]["stack"])
            if (s == screen) return true;
        for (const auto& s : d["screens"]["normal"])
            if (s == screen) return true;
        return false;
    }
    static bool HasMessage(const json& d, const std::string& placement, const std::string& message) {
        for (const auto& m : d["ads"]["messages"])
            if (m[0] == placement && m[1] == message) return true;
        return false;
    }
    void WatchCoinVideo() {
        Play(R"(
            until screen Main 8
            wait 0.5
            press getCoinByAdsButton
            until screen VideoReward 2
            wait 0.3
            press button
        )");
    }
};

TEST_F(ServicesBehaviourTest, CoinButtonPaysAHundredCoinsAfterTheVideo) {
    Start();
    Play("until screen Main 8");
    const int coins = Dump()["profile"]["Coin"];
    WatchCoinVideo();
    Play("until ad REWARD Showing 3");
    json d = Dump();
    EXPECT_TRUE(Visible(d, "Loading")) << "the waiting overlay stays under the video";
    json messages = d["ads"]["messages"];
    Play("wait 6.5");  // the five-second countdown runs out, the reward pays a second later
    d = Dump();
    for (const auto& m : d["ads"]["messages"]) messages.push_back(m);
    d["ads"]["messages"] = messages;
    EXPECT_EQ(d["profile"]["Coin"], coins + 100);
    EXPECT_TRUE(HasToast(d, "+100 coins!"));
    EXPECT_FALSE(Visible(d, "Loading"));
    EXPECT_EQ(d["ads"]["REWARD_SHOW_SUCCESS"], 1);
    EXPECT_TRUE(HasMessage(d, "REWARDAD", "REWARD_SHOW_SUCCESS"));
    Play("ad close\nuntil ad REWARD NotReady 2");
}

// The user closes the video early (from the settings file): no coins, no toast, and the waiting
// overlay goes.
TEST_F(ServicesBehaviourTest, AnEarlyCloseOfTheCoinVideoPaysNothingAndClearsTheWait) {
    AdsConfig({{"closeEarly", true}, {"closeEarlyAfter", 1.5}});
    Start();
    Play("until screen Main 8");
    const int coins = Dump()["profile"]["Coin"];
    WatchCoinVideo();
    Play("until ad REWARD Showing 3\nwait 8");
    const json d = Dump();
    EXPECT_EQ(d["profile"]["Coin"], coins);
    EXPECT_FALSE(HasToast(d, "+100 coins!"));
    EXPECT_FALSE(Visible(d, "Loading"));
    EXPECT_EQ(d["ads"]["REWARD"], "NotReady");
}

// Load and show failures switched on from the settings file end in the error toast.
TEST_F(ServicesBehaviourTest, FailingVideosShowTheErrorToast) {
    for (const char* failure : {"loadFailure", "showFailure"}) {
        AdsConfig({{failure, true}});
        Start();
        WatchCoinVideo();
        Play("wait 2");
        const json d = Dump();
        EXPECT_TRUE(HasToast(d, "The reward could not be given. Please try again.")) << failure;
        EXPECT_FALSE(Visible(d, "Loading")) << failure;
        EXPECT_TRUE(
            HasMessage(d, "REWARDAD",
                       failure == std::string("loadFailure") ? "REWARD_LOAD_FAILD" : "REWARD_SHOW_FAILED"))
            << failure;
        host->Shutdown();
        host.reset();
        engine::PlayerPrefs::Close();
    }
}

TEST_F(ServicesBehaviourTest, ALostGameShowsAnInterstitial) {
    Start();
    std::string fill;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 7; ++y)
            if (!(x == 4 && y == 6))
                fill += "place " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(((x + y) % 2) ? 8 : 16) + "\n";
    Play(R"(
        until screen Main 8
        wait 10
        press tapTopPlay
        until screen StartBlock 3
        wait 0.3
        press blockButton2
        press playButton
        until ingame Ready 3
    )" + fill +
         R"(
        queue 4
        shoot 4
        until state WaitGameOver 5
        until ad INTERSTITAL Showing 2
    )");
    const json d = Dump();
    EXPECT_EQ(d["ads"]["INTERSTITALS_SHOW_SUCCESS"], 1);
    // The close button comes after its delay.
    app::ScriptRunner runner(*host);
    EXPECT_FALSE(runner.Run("ad close").ok);
    Play("wait 2.5\nad close\nuntil ad INTERSTITAL NotReady 2");
}

// A loopback document naming another application: the forced-update dialog over the loading
// screen; confirming opens that application's store page and quits.
TEST_F(ServicesBehaviourTest, ForcedUpdateFromALoopbackDocument) {
    test_support::LoopbackHttpServer server(R"({"game_configs": {"nav_User": "com.kelvor.twofold2"}})");
    settings.remoteConfig = server.url();
    Start();
    Play("until screen YesNo 8\nwait 1.5");
    json d = Dump();
    EXPECT_EQ(d["dialog"]["title"], "Update required");
    EXPECT_EQ(d["dialog"]["message"], "Please move to the new version of the game.");
    EXPECT_EQ(d["gameState"], "None");
    EXPECT_TRUE(Visible(d, "Loading"));
    EXPECT_EQ(d["remote"]["nav_User"], "com.kelvor.twofold2");
    Play("press yesButton\nwait 0.5");
    d = Dump();
    EXPECT_EQ(d["opened"],
              json::array({"https://play.google.com/store/apps/details?id=com.kelvor.twofold2"}));
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

// Offline: the defaults apply, the main menu comes with the music and the player summary.
TEST_F(ServicesBehaviourTest, OfflineStartReachesTheMainMenuWithMusicAndTheUserSummary) {
    settings.remoteConfig =
        "http://127.0.0.1:" + std::to_string(test_support::LoopbackHttpServer::ClosedPort());
    Start();
    Play("until screen Main 8");
    const json d = Dump();
    EXPECT_EQ(d["remote"]["nav_User"], "none");
    bool user = false;
    for (const auto& e : d["analytics"])
        if (e["event"] == "USER") {
            user = true;
            EXPECT_EQ(e["params"]["Ads"], "0");
        }
    EXPECT_TRUE(user);
    const SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound && sound->musicSource && sound->musicSource.Get()->clip);
    EXPECT_EQ(sound->musicSource.Get()->clip->name, "music_bg");
    EXPECT_TRUE(sound->musicSource.Get()->isPlaying());
    EXPECT_TRUE(d["ads"]["banner"]);
    // The analytics file names no person or machine.
    std::ifstream in(dir / "analytics.jsonl");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"USER\""), std::string::npos);
    for (const char* id : {"uid", "device", "user_id", "host", "mac"})
        EXPECT_EQ(text.find(id), std::string::npos) << id;
}

// Sent to the background and back: the player summary goes out on the pause, and the loaded
// app-open ad shows on the return; a new one is asked for after it closes.
TEST_F(ServicesBehaviourTest, PauseSendsTheSummaryAndTheReturnShowsTheAppOpenAd) {
    Start();
    Play("until screen Main 8\nuntil ad APPOPEN Ready 3");
    Dump();
    Play("pause on\npause off\nwait 0.3");
    json d = Dump();
    int users = 0;
    for (const auto& e : d["analytics"]) users += e["event"] == "USER";
    EXPECT_EQ(users, 1);
    // The app-open placement has no Showing state; the ad on screen is closed like any other.
    Play("ad close\nuntil ad APPOPEN NotReady 2\nuntil ad APPOPEN Ready 8");
    d = Dump();
    EXPECT_EQ(d["ads"]["APPOPEN_SHOW_SUCCESS"], 1);
    EXPECT_TRUE(HasMessage(d, "OPENAPPAD", "APPOPEN_REQUEST"));
}

}  // namespace

namespace {

// The rate button always answers, on a new profile too: the sheet, or a toast saying why not (the
// sheet was shown lately, or the player has rated already).
TEST_F(ServicesBehaviourTest, TheRateButtonAlwaysAnswers) {
    Start();
    auto toasts = [this] {
        std::vector<std::string> out;
        const json d = Dump();
        for (const auto& t : d["screens"]["toasts"]) out.push_back(t["text"].get<std::string>());
        return out;
    };
    auto has = [](const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    };
    Play("until screen Main 8\nwait 0.5\npress rateButton\nwait 1");
    services::ReviewService* sheet = services::ReviewService::Current();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->sheetShown()) << "a new profile's press opens the sheet";
    sheet->CloseSheet();  // closed without stars
    Play("wait 0.5\npress rateButton\nwait 1");
    EXPECT_FALSE(sheet->sheetShown());
    EXPECT_TRUE(has(toasts(), ReviewManager::kShownLately)) << "the quota's refusal is told";

    Play("wait 4");
    ReviewManager::Instance()->RateActive(false);  // rated
    Play("press rateButton\nwait 0.3");
    EXPECT_TRUE(has(toasts(), ReviewManager::kAlreadyRated));
}

}  // namespace
