// Reduced motion in the running game: its switch in the settings popup, its default from the
// system, animations that become fades, and a game whose rules and timings do not change with it.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"
#include "engine/time/local_date_time.h"
#include "engine/tween/reduced_motion.h"
#include "sdk/analytics/analytic_manager.h"
#include "support/game_scripts.h"
#include "support/headless_game.h"
#include "ui/animation/reduced_motion_setting.h"
#include "ui/animation/ui_animation_scale.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)
using nlohmann::json;

namespace {

class ReducedMotionTest : public test_support::HeadlessGameTest {
  protected:
    void TearDown() override {
        HeadlessGameTest::TearDown();
        ReducedMotionSetting::ResetForTests();
    }

    // A seeded game: a chain of three merges, a new highest block with both milestone popups,
    // then shots from the dealt queue. The state after the chain and at the end.
    std::pair<json, json> PlaySeededGame() {
        // Analytics starts off in every run of the program, as in the first game of this process,
        // and what earlier tests left in the dump's process-wide lists is drained.
        AnalyticManager::isAvaiable = false;
        // Both runs at one local time: the quests' start time is stored from it.
        engine::LocalClock::Set(engine::LocalDateTime::Parse("2027-01-31T10:00:00"));
        Launch();
        Dump();
        Play(test_support::kIntoPlayFromTwo);
        // 2 onto 2, the 4 onto the 4 beside it, the 8 onto the 8: one process, three merges.
        Play("place 1 0 4\nplace 2 0 2\nplace 3 0 8\nqueue 2\nshoot 2\nuntil idle 5");
        json chain = Dump();
        Play(R"(
            place 0 0 1024
            queue 1024
            shoot 0
            until screen NextBlock 5
            wait 0.3
            press playButton
            until screen NewQueueBlock 3
            wait 0.3
            press OKButton
            until idle 5
            shoot 1
            until idle 5
            shoot 3
            until idle 5
            shoot 4
            until idle 5
            shoot 1
            until idle 5
        )");
        json end = Dump();
        Stop();
        return {chain, end};
    }

    // The settings popup's panel a few frames into its show: its scale and the screen's alpha.
    std::pair<float, float> SettingsPopupMidShow() {
        Play("until screen Main 5\nwait 0.3\npress settingButton\nwait 0.06");
        for (auto* grow : host->scene().FindObjectsOfType<Kelvor::UI::UIAnimationScale>()) {
            if (grow->_applyState != Kelvor::UI::UIState::Show) continue;
            engine::Transform* root = grow->transform()->parent();
            while (root && !root->gameObject()->GetComponent<engine::CanvasGroup>()) root = root->parent();
            if (!root || root->gameObject()->name().find("Setting") == std::string::npos) continue;
            return {grow->transform()->localScale().x,
                    root->gameObject()->GetComponent<engine::CanvasGroup>()->alpha};
        }
        ADD_FAILURE() << "no settings panel";
        return {0, 0};
    }
};

TEST_F(ReducedMotionTest, TheSameSeededGameEndsTheSameWithAndWithoutIt) {
    const auto [chainMoving, endMoving] = PlaySeededGame();
    EXPECT_EQ(chainMoving["board"][0][2], "16") << "the chain merged three times";
    EXPECT_EQ(endMoving["highestBlock"], "2048");

    // The same game again in a fresh data folder, the player having chosen reduced motion.
    test_support::TempDir calm{"twofold-calm"};
    engine::Application::SetPersistentDataPath(calm.path().string());
    engine::PlayerPrefs::Open((calm.path() / "prefs.json").string());
    engine::PlayerPrefs::SetInt(ReducedMotionSetting::key, 1);
    auto [chainCalm, endCalm] = PlaySeededGame();
    ASSERT_EQ(endCalm["prefs"][ReducedMotionSetting::key], 1);

    EXPECT_EQ(endCalm["reducedMotion"], true);
    EXPECT_EQ(endMoving["reducedMotion"], false);
    for (json* dump : {&chainCalm, &endCalm}) {
        (*dump)["prefs"].erase(ReducedMotionSetting::key);
        (*dump)["reducedMotion"] = false;
    }
    EXPECT_EQ(chainCalm.dump(1), chainMoving.dump(1));
    EXPECT_EQ(endCalm.dump(1), endMoving.dump(1));
}

TEST_F(ReducedMotionTest, APopupFadesInAtItsOwnSize) {
    Launch();
    const auto [movingScale, movingAlpha] = SettingsPopupMidShow();
    EXPECT_LT(movingScale, 0.999f) << "with full motion the panel grows";
    EXPECT_GT(movingAlpha, 0);
    EXPECT_LT(movingAlpha, 1);
    Stop();

    engine::PlayerPrefs::Open((dir / "prefs.json").string());
    engine::PlayerPrefs::SetInt(ReducedMotionSetting::key, 1);
    Launch();
    const auto [calmScale, calmAlpha] = SettingsPopupMidShow();
    EXPECT_FLOAT_EQ(calmScale, 1) << "reduced motion: no growth";
    EXPECT_GT(calmAlpha, 0) << "but the same fade";
    EXPECT_LT(calmAlpha, 1);
    EXPECT_FLOAT_EQ(calmAlpha, movingAlpha);
}

TEST_F(ReducedMotionTest, TheSystemSetsTheDefaultAndTheSwitchOverridesIt) {
    settings.systemReducedMotion = true;
    Launch();
    Play("until screen Main 5\nwait 0.3");
    EXPECT_TRUE(engine::tween::ReducedMotion()) << "nothing stored: the system's preference";
    EXPECT_FALSE(Dump()["prefs"].contains(ReducedMotionSetting::key));

    Play("press settingButton\nuntil screen Setting 3\nwait 0.3\npress btn_reduced_motion\nwait 0.3");
    EXPECT_FALSE(engine::tween::ReducedMotion());
    EXPECT_EQ(Dump()["prefs"][ReducedMotionSetting::key], 0);

    // The player's choice outlasts the system's on the next start, both ways.
    Stop();
    Launch();
    Play("until screen Main 5");
    EXPECT_FALSE(engine::tween::ReducedMotion());
    settings.systemReducedMotion = false;
    Play(
        "wait 0.3\npress settingButton\nuntil screen Setting 3\nwait 0.3\npress btn_reduced_motion\nwait "
        "0.3");
    Stop();
    Launch();
    Play("until screen Main 5");
    EXPECT_TRUE(engine::tween::ReducedMotion());
}

}  // namespace
