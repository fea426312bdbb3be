// Every screen of the game, reached as a player reaches it in the headless game, laid out cleanly
// in every language and at every text size: no text cut, out of its box or panel, or over another
// text or a button (layout_check.h). The pictures land in <build>/screenshots/layout/<variant>/
// for looking at; a failing screen's picture is also kept in a temporary folder, named in the
// failure.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/display_list.h"
#include "platform/sdl/offscreen_renderer.h"
#include "support/canvas_picture.h"
#include "support/game_scripts.h"
#include "support/headless_game.h"
#include "support/layout_check.h"
#include "ui/core/ui_object.h"
#include "ui/popups/ui_toast.h"
#include "ui/widgets/text_size_setting.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

struct Variant {
    std::string language;  // "en" for the source texts, "qps" for the pseudo-language
    int textSize;          // percent
};
std::string NameOf(const Variant& v) {
    return v.language + "_" + std::to_string(v.textSize);
}
// English at every size, the pseudo-language and every language with a catalogue at the smallest
// and the largest.
std::vector<Variant> Variants() {
    std::vector<Variant> out = {{"en", 100}, {"en", 125}, {"en", 150}, {"qps", 100}, {"qps", 150}};
    std::vector<std::string> languages;
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TWOFOLD_BINARY_DIR) + "/assets/locale", ignored))
        if (entry.path().extension() == ".po") languages.push_back(entry.path().stem().string());
    std::sort(languages.begin(), languages.end());
    for (const std::string& code : languages)
        for (const int size : {100, 150}) out.push_back({code, size});
    return out;
}

// A screen as a player gets there from the one before it, and what is checked on it: the game's
// screens named, with the house ads' banner (and the guide) drawn with them; or one object alone,
// where it covers everything else (a full-screen ad, the rating sheet). Toasts are always checked,
// apart.
struct Screen {
    const char* name;
    std::string script;
    std::vector<Kelvor::UI::UIName> screens;
    const char* alone = nullptr;
};

using Kelvor::UI::UIName;

// One run through the game, each screen from the one before.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"loading", "wait 0.3", {UIName::Loading}},
        // A profile that cannot be read is told about in a long toast over the menu.
        {"main_menu_damaged_progress_toast", "until screen Main 8\nwait 0.5", {UIName::Main}},
        {"settings", "press settingButton\nwait 0.6", {UIName::Setting}},
        {"statistics", "press closeButton\nwait 0.5\npress statsButton\nwait 0.6", {UIName::Statistics}},
        {"achievements", "key Escape\nwait 0.5\npress achievementsButton\nwait 0.6", {UIName::Achievements}},
        {"daily_challenge",
         "key Escape\nwait 0.5\npress challengeButton\nwait 0.6",
         {UIName::DailyChallenge}},
        {"coin_video_offer",
         "key Escape\nwait 0.5\npress getCoinByAdsButton\nwait 0.6",
         {UIName::VideoReward}},
        {"rewarded_video", "press button\nuntil ad REWARD Showing 5\nwait 0.5", {}, "adFullScreen"},
        {"rewarded_video_paid", "wait 6\nad close\nwait 0.5", {UIName::Main}},
        {"shop_boosters", "press shopButton\nwait 0.6\npress tabBoosters\nwait 0.6", {UIName::Shop}},
        {"shop_themes", "press tabThemes\nwait 0.6", {UIName::Shop}},
        {"shop_coins_lucky_spin", "press tabCoins\nwait 0.6", {UIName::Shop}},
        {"themes", "key Escape\nwait 0.6\npress themesButton\nwait 0.6", {UIName::Themes}},
        {"daily_quests", "key Escape\nwait 0.6\npress dailyQuestButton\nwait 0.6", {UIName::DailyQuest}},
        {"daily_reward", "key Escape\nwait 0.6\npress dailyRewardButton\nwait 0.6", {UIName::DailyReward}},
        {"daily_reward_claimed", "press clampButton\nwait 0.4", {UIName::DailyReward}},
        {"rating_sheet", "key Escape\nwait 0.6\npress rateButton\nwait 3", {}, "reviewSheet"},
        {"start_block_picker",
         R"(press reviewCloseButton
wait 0.6
press tapTopPlay
until screen StartBlock 3
wait 0.6)",
         {UIName::StartBlock}},
        {"hud_in_play",
         R"(press playButton
until ingame Ready 3
place 0 0 16
place 1 0 8
place 2 0 2048
wait 0.5)",
         {UIName::Gameplay}},
        {"hud_smash_pick", "press smashButton\nwait 0.6", {UIName::Gameplay}},
        {"pause", "press closeButton\nwait 0.4\npress pauseButton\nwait 0.6", {UIName::Pause}},
        {"target_popup",
         R"(press playButton
wait 0.6
place 3 0 256
queue 256
shoot 3
until screen NextBlock 5
wait 0.6)",
         {UIName::NextBlock}},
        // A new range brings an interstitial over the target popup.
        {"interstitial",
         R"(press playButton
until idle 5
place 4 0 1024
queue 1024
shoot 4
until ad INTERSTITAL Showing 5
wait 3)",
         {},
         "adFullScreen"},
        {"new_range_popup",
         R"(ad close
until screen NextBlock 5
wait 0.6
press playButton
until screen NewQueueBlock 5
wait 0.6)",
         {UIName::NewQueueBlock}},
        {"continue_offer",
         R"(press OKButton
until idle 8
press pauseButton
wait 0.6
press restartButton
until screen StartBlock 3
wait 0.6
press playButton
until ingame Ready 5
)" + test_support::FillAllBut(0, 6) +
             R"(queue 32
shoot 0
until screen WaitGameOver 8
wait 0.6)",
         {UIName::WaitGameOver}},
        {"yes_no_popup", "press nothanksButton\nuntil screen YesNo 3\nwait 0.6", {UIName::YesNo}},
        {"game_over", "press yesButton\nuntil screen Gameover 5\nwait 4", {UIName::Gameover}},
    };
    return screens;
}

class ScreenLayoutsTest : public test_support::HeadlessGameTest,
                          public ::testing::WithParamInterface<Variant> {
  protected:
    std::filesystem::path kept;  // made at the first failing screen, kept after the test

    // What is checked together: the screens with the banner and the guide under them, and apart
    // from them the toasts, which float over any screen for a moment.
    std::vector<std::vector<const engine::GameObject*>> Layers(const Screen& s) {
        engine::Scene& scene = host->scene();
        if (s.alone) {
            engine::GameObject* go = scene.FindByName(s.alone);
            EXPECT_NE(go, nullptr) << s.alone << " is not on screen";
            return {{go}};
        }
        std::vector<const engine::GameObject*> screens, toasts;
        for (auto* o : scene.FindObjectsOfType<Kelvor::UI::UIObject>())
            if (o->IsVisible() && std::find(s.screens.begin(), s.screens.end(), o->name) != s.screens.end())
                screens.push_back(o->gameObject());
        EXPECT_EQ(screens.size(), s.screens.size()) << "not every screen of " << s.name << " shows";
        for (const char* sheet : {"AdsOverlay", "GuideCanvas"})
            if (engine::GameObject* go = scene.FindByName(sheet)) screens.push_back(go);
        for (auto* t : scene.FindObjectsOfType<Kelvor::UI::UIToast>())
            if (t->IsVisible()) toasts.push_back(t->gameObject());
        return {screens, toasts};
    }

    // Writes the frame as a picture; returns its path.
    std::filesystem::path Picture(const std::filesystem::path& where, const std::string& name) {
        std::filesystem::create_directories(where);
        platform::OffscreenRenderer offscreen(test_support::CanvasPicture::kWidth,
                                              test_support::CanvasPicture::kHeight);
        offscreen.Draw(engine::BuildDisplayList(host->scene()));
        const std::filesystem::path file = where / (name + ".png");
        EXPECT_TRUE(offscreen.SavePng(file.string())) << file;
        return file;
    }

    std::filesystem::path KeptFolder() {
        if (kept.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() /
                                   ("twofold-layout-" + NameOf(GetParam()) + "-XXXXXX"))
                                      .string();
            if (mkdtemp(pattern.data())) kept = pattern;
        }
        return kept;
    }

    // Starts the game in the variant's language at its text size.
    void Start() {
        engine::LocalClock::Set(engine::LocalDateTime::Parse("2027-01-31T10:00:00"));
        OpenPrefs();
        engine::PlayerPrefs::SetInt(TextSizeSetting::key, GetParam().textSize);
        settings.language = GetParam().language;
        Launch();
    }
    // Goes through the screens in order, checking each.
    void Check(const std::vector<Screen>& screens) {
        const std::string variant = NameOf(GetParam());
        const std::filesystem::path shots =
            std::filesystem::path(TWOFOLD_BINARY_DIR) / "screenshots" / "layout" / variant;
        for (const Screen& s : screens) {
            SCOPED_TRACE(std::string(s.name) + " (" + variant + ")");
            Play(s.script);
            if (HasFatalFailure()) {
                const nlohmann::json d = Dump();
                ADD_FAILURE() << "on the way to " << s.name << ": screens " << d["screens"].dump()
                              << ", buttons " << d["buttons"].dump() << ", see "
                              << Picture(KeptFolder(), s.name).string();
                return;
            }
            std::vector<std::string> faults;
            for (const auto& layer : Layers(s))
                for (std::string& f : test_support::LayoutFaults(host->scene(), layer))
                    faults.push_back(std::move(f));
            Picture(shots, s.name);
            if (faults.empty()) continue;
            std::string lines;
            for (const std::string& f : faults) lines += "\n  " + f;
            ADD_FAILURE() << s.name << " (" << variant << ") does not hold its texts, see "
                          << Picture(KeptFolder(), s.name).string() << lines;
        }
    }
};

TEST_P(ScreenLayoutsTest, EveryScreenHoldsItsTexts) {
    std::ofstream(dir / "db1.db") << "not a profile";
    Start();
    Check(Screens());
}

// A profile's first game, guided over the real board in three steps.
TEST_P(ScreenLayoutsTest, TheGuidedFirstGameHoldsItsTexts) {
    settings.guide = true;
    Start();
    Check({{"guide_step1",
            "until screen Main 8\nwait 0.3\npress tapTopPlay\nuntil screen StartBlock 3\nwait 0.3\npress "
            "playButton\nuntil ingame Ready 3\nwait 0.5",
            {UIName::Gameplay}},
           {"guide_step2", "shoot 2\nuntil idle 5\nwait 0.5", {UIName::Gameplay}},
           {"guide_step3", "shoot 2\nuntil idle 5\nwait 0.5", {UIName::Gameplay}}});
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndTextSizes, ScreenLayoutsTest, ::testing::ValuesIn(Variants()),
                         [](const ::testing::TestParamInfo<Variant>& p) { return NameOf(p.param); });

}  // namespace
