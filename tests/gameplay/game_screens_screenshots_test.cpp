// Renders the game's screens headless through the real renderer into screenshots/ of the build
// folder, over a board with blocks, for looking at; checks what each picture must show.
#include <gtest/gtest.h>

#include "locale/message.h"
#include "support/screenshot.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/numbers/number_checks.h"
#include "gameplay/block/block_palette.h"
#include "gameplay/screens/rolling_number_text.h"
#include "support/layout_check.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/display_list.h"
#include "gameplay/board/board_scene.h"
#include "gameplay/game_screens_fixture.h"
#include "gameplay/screens/ui_gameplay.h"
#include "gameplay/screens/ui_new_queue_block.h"
#include "gameplay/screens/ui_setting.h"
#include "platform/sdl/offscreen_renderer.h"
#include "ui/popups/ui_yes_no_popup.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace game_screens_test {
namespace {

using Picture = test_support::CanvasPicture;

// Puts a camera, a background and a real board behind the shared fixture's canvas, so the pictures
// show the screens over a world. Shoot saves a picture for looking at, while Faults gives the
// layout findings that a test can check.
class GameScreensScreenshotsTest : public GameScreensTest {
  protected:
    // The board of this scene is world.board. The fixture's own board pointer stays null here,
    // because MakeController is not called, so blocks are placed through Fill and not through
    // Place.
    BoardScene world;
    void SetUp() override {
        GameScreensTest::SetUp();
        {
            engine::Scene::ConstructionScope scope(scene);
            auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            cam->orthographicSize = 5;
            auto* bg = engine::GameObject::Create("Background")->AddComponent<engine::SpriteRenderer>();
            bg->shape = engine::ImageShape::Sprite;
            bg->sprite = "background/default";
            bg->size = {12, 20};
            // The low order draws the background behind the board's sprites.
            bg->sortingOrder = -100;
            BoardSceneSettings settings;
            settings.assetDir = TWOFOLD_ASSET_DIR;
            // Blocks come from Fill alone, so a board saved earlier cannot change what the
            // pictures show.
            settings.restoreSavedBoard = false;
            world = BuildBoardScene(nullptr, settings);
        }
        Step();
    }
    // The layout test calls this once for each palette, so it starts by creating the board before
    // it places blocks.
    void Fill() {
        world.board->CreateBoard();
        // The outer index is y and the inner one x, and 0 leaves a slot empty. The 2048 is
        // values[2][0] and so lands at slot (0, 2); sixteen blocks are placed in total.
        const double values[][5] = {
            {2, 4, 8, 16, 32}, {64, 128, 256, 512, 1024}, {2048, 8, 2, 4, 0}, {16, 0, 0, 64, 0}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                if (values[y][x] > 0) world.board->PlaceBlock({x, y}, N(values[y][x]));
        Settle();
    }
    Picture Shoot(const std::string& name) { return test_support::Shoot(scene, name); }

    // The layout faults of a screen on show, with the toasts over it.
    std::vector<std::string> Faults(UIName name) {
        // The check is given just the named screen and the visible toasts as roots, so the screen
        // lying underneath a popup is not passed to it.
        std::vector<const engine::GameObject*> roots;
        if (UIObject* o = manager->FindUIObject(name)) roots.push_back(o->gameObject());
        for (auto* t : scene.FindObjectsOfType<UIToast>())
            if (t->IsVisible()) roots.push_back(t->gameObject());
        return test_support::LayoutFaults(scene, roots);
    }
    // Each fault starts with its own line break, so the result can be appended to a message as it
    // is; an empty list adds nothing.
    static std::string Lines(const std::vector<std::string>& faults) {
        std::string out;
        for (const std::string& f : faults) out += "\n  " + f;
        return out;
    }
};

// One session walks through the screens in turn. Each popup is hidden and settled before the next
// is shown, so a picture does not carry the popup before it.
TEST_F(GameScreensScreenshotsTest, EveryGameScreen) {
    SetInt("Coin", 1250);
    // Two smashes and no swap put both badge forms into the HUD picture: a count on one button, a
    // price on the other.
    SetInt("Smash", 2);
    SetInt("Swap", 0);
    profile().Set<BigNumber>("BlockHight", N(512));
    profile().Set<BigNumber>("HiScore", N(48230));

    GameManager::Main();
    Settle();
    const Picture menu = Shoot("game_main_menu");
    // The play button's warm accent in the lower middle.
    EXPECT_GT(menu.At(830, 720)[0], 200);
    // A high first channel with a low third one means a warm colour; a white pixel passes the
    // check above and is refused by this one.
    EXPECT_LT(menu.At(830, 720)[2], 120);

    UIManager::Show(UIName::Gameplay);
    Settle();
    Fill();
    const Picture hud = Shoot("game_hud");
    // The board shows through the clear gameplay layer (a 2048 tile sits at slot (0, 2)).
    EXPECT_NE(hud.Brightness(540, 960), menu.Brightness(540, 960));

    // The event is raised directly and not through a controller's state change, so its listeners
    // take on the focus look without a booster being asked for.
    GameplayController::OnStateChanged.Invoke(GamePlayState::SMASH);
    Settle();
    Shoot("game_hud_smash_focus");
    GameplayController::OnStateChanged.Invoke(GamePlayState::Ready);
    Settle();

    UIManager::Show(UIName::NextBlock);
    Settle();
    Shoot("game_next_target");
    UIManager::Hide(UIName::NextBlock);
    Settle();

    UIManager::Show(UIName::NewQueueBlock);
    ScreenComponent<UINewQueueBlock>(UIName::NewQueueBlock)->SetValues(N(2), N(128));
    Settle();
    Shoot("game_new_range");
    // A removed value of zero hides that tile and leaves the new one alone, which is the popup's
    // second form. SetValues takes effect at once, so the picture needs no wait.
    ScreenComponent<UINewQueueBlock>(UIName::NewQueueBlock)->SetValues(BigNumber::zero, N(256));
    Shoot("game_new_range_alone");
    UIManager::Hide(UIName::NewQueueBlock);
    Settle();

    UIManager::Show(UIName::StartBlock);
    Settle();
    // The 120 coins cover the 50 that the 32 block costs, so the press below moves the choice and
    // is not refused.
    SetInt("Coin", 120);
    Press("blockButton32");
    Settle();
    Shoot("game_start_block");
    UIManager::Hide(UIName::StartBlock);
    Settle();

    UIManager::Show(UIName::Pause);
    Settle();
    Shoot("game_pause");
    UIManager::Hide(UIName::Pause);
    Settle();

    // With no smash left, the continue offer's smash has to be paid for with coins.
    SetInt("Smash", 0);
    UIManager::Show(UIName::WaitGameOver);
    Settle();
    Shoot("game_continue");
    // This opens the confirmation over the popup. Declining it further down leaves the continue
    // popup up, which is why that one still has to be hidden explicitly.
    Press("nothanksButton");
    Settle();
    Shoot("game_continue_confirm");
    Press("noButton");
    Settle();
    UIManager::Hide(UIName::WaitGameOver);
    Settle();

    UIManager::Show(UIName::Gameover);
    // One second falls inside the count-up; the two seconds after the first picture take it past
    // its end.
    RunFor(1.0);
    Shoot("game_over_counting");
    RunFor(2.0);
    const Picture over = Shoot("game_over");
    EXPECT_GT(over.Brightness(540, 960), over.Brightness(40, 40));
}

// The HUD's score and best score, at every length the score can be printed with up to the largest
// number the game can show, touch no other element of the top bar.
TEST_F(GameScreensScreenshotsTest, HudScoreTouchesNothingAtAnyLength) {
    SetInt("Coin", 99999);
    UIManager::Show(UIName::Gameplay);
    Settle();
    auto* hud = ScreenComponent<UIGameplay>(UIName::Gameplay);
    ASSERT_NE(hud, nullptr);
    // The counter's own format strings are used below, so the sample texts are printed the way the
    // HUD prints its score.
    BigNumberChangedToString* counter = hud->scoreCounter.Get();
    ASSERT_NE(counter, nullptr);
    // The widest text of every length: nines, from one digit up the whole unit table.
    std::set<size_t> lengths;
    // These two are tested besides the nines. Their lengths are not entered in the set, so a text
    // of nines with the same length is still added.
    std::vector<std::string> texts = {"11,584", "131,072"};
    for (int64_t e = 0; IsWithinUnitTable(BigNumber(9.99999, e)); ++e) {
        const std::string t = BigNumber(9.99999, e).ToString(counter->format, counter->powFormat);
        // insert reports whether the length is new, so just the first text of each length is kept.
        if (lengths.insert(t.size()).second) texts.push_back(t);
    }
    // More than eight texts means at least seven lengths besides the two fixed ones; a loop that
    // ended too early would otherwise leave little to test and still pass.
    ASSERT_GT(texts.size(), 8u);
    for (const std::string& text : texts) {
        // The texts are written and checked without a frame in between, which leaves the counter
        // no chance to put its own value back.
        hud->scoreText->text = text;
        hud->hiScoreText->text = text;
        const std::vector<std::string> faults = Faults(UIName::Gameplay);
        EXPECT_TRUE(faults.empty()) << "score " << text << Lines(faults);
    }
    hud->scoreText->text = texts.back();
    Shoot("layout_hud_longest_score");
}

// Every screen in both palettes: no two texts overlap, no text lies over a button it is not part of,
// no text leaves its panel; toasts over a popup included.
TEST_F(GameScreensScreenshotsTest, EveryScreenLaysOutCleanlyInBothPalettes) {
    SetInt("Coin", 1250);
    SetInt("Smash", 2);
    profile().Set<BigNumber>("BlockHight", N(512));
    profile().Set<BigNumber>("BestBlock", N(4096));
    profile().Set<BigNumber>("HiScore", N(48230));
    struct Screen {
        UIName name;
        const char* file;
    } screens[] = {{UIName::Main, "main"},
                   {UIName::Gameplay, "hud"},
                   {UIName::StartBlock, "start_block"},
                   {UIName::NextBlock, "next_target"},
                   {UIName::NewQueueBlock, "new_range"},
                   {UIName::Pause, "pause"},
                   {UIName::WaitGameOver, "continue"},
                   {UIName::Gameover, "game_over"},
                   {UIName::Setting, "settings"},
                   {UIName::Themes, "themes"},
                   {UIName::Shop, "shop"},
                   {UIName::DailyReward, "daily_reward"},
                   {UIName::DailyQuest, "daily_quest"}};
    // The palette loop is the outer one, so the whole list of screens is gone through under one
    // palette before it changes.
    for (const bool colourBlind : {false, true}) {
        BlockPalette::SetColorBlind(colourBlind);
        const std::string palette = colourBlind ? "colourblind" : "standard";
        for (const Screen& s : screens) {
            // The menu is entered through the game manager and the HUD gets a filled board. The
            // others are popups, shown over whichever of these two is up at that point in the
            // list.
            if (s.name == UIName::Main) {
                GameManager::Main();
            } else if (s.name == UIName::Gameplay) {
                UIManager::Show(UIName::Gameplay);
                Settle();
                Fill();
            } else {
                UIManager::Show(s.name);
            }
            // Three seconds let opening animations and the game-over count-up finish, so the
            // layout is measured at rest.
            RunFor(3.0);
            // The name joins screen and palette, as in layout_pause_colourblind.
            Shoot(std::string("layout_") + s.file + "_" + palette);
            const std::vector<std::string> faults = Faults(s.name);
            EXPECT_TRUE(faults.empty()) << s.file << " (" << palette << ")" << Lines(faults);
            // A popup the menu's bottom bar opens ends above the bar: no label of it peeks out below.
            if (s.name == UIName::Shop || s.name == UIName::Themes || s.name == UIName::DailyQuest ||
                s.name == UIName::DailyReward) {
                // The HUD has taken the menu's place by now, so the bar is looked up with inactive
                // objects included and its rectangle is compared on its own.
                engine::Transform* panel = manager->FindUIObject(s.name)->transform()->Find("panel");
                engine::GameObject* bar = scene.FindByName("bottomBar", true);
                ASSERT_TRUE(panel && bar) << s.file;
                EXPECT_FALSE(test_support::Overlap(test_support::CanvasRect(*panel),
                                                   test_support::CanvasRect(*bar->transform()), 0))
                    << s.file << ": the panel " << test_support::Describe(test_support::CanvasRect(*panel))
                    << " covers the bottom bar "
                    << test_support::Describe(test_support::CanvasRect(*bar->transform()));
            }
            if (s.name == UIName::Gameplay) {  // a pick's hint in the queue's place, beside the boosters
                for (const GamePlayState pick : {GamePlayState::SMASH, GamePlayState::SWAP}) {
                    GameplayController::OnStateChanged.Invoke(pick);
                    RunFor(1.0);
                    Shoot(std::string("layout_hud_pick_") + palette);
                    const std::vector<std::string> picking = Faults(s.name);
                    EXPECT_TRUE(picking.empty()) << "pick hint (" << palette << ")" << Lines(picking);
                    // The HUD focuses a booster that is entered from Ready. Without this step the
                    // SWAP round would follow SMASH directly and show no focus.
                    GameplayController::OnStateChanged.Invoke(GamePlayState::Ready);
                    RunFor(1.0);
                }
            }
            if (s.name == UIName::Setting) {
                // Every switch's label at one size: the longest (COLOUR-BLIND) is not set smaller.
                std::vector<float> heights;
                // Labels are picked by their parent's name: rfind with position 0 matches only
                // where the name begins with btn_.
                for (const auto& t :
                     test_support::DrawnTexts(scene, {manager->FindUIObject(s.name)->gameObject()}))
                    if (t.go->name() == "label" && t.go->parent()->name().rfind("btn_", 0) == 0)
                        heights.push_back(t.box.height);
                // Makes sure labels were found at all, since the loop below passes on an empty
                // list. The box heights stand for the text size.
                ASSERT_GE(heights.size(), 4u);
                for (float h : heights)
                    EXPECT_FLOAT_EQ(h, heights.front()) << "a settings label is set smaller";
            }
            if (s.name == UIName::Setting) {  // toasts stack over the popup's title and close cross
                // Two long messages are shown together, so the second row of toasts is checked as
                // well.
                UIManager::ShowToast(
                    locale::Untranslated("Progress cannot be saved: disk full or read-only?"),
                    ToastType::Error, 3);
                UIManager::ShowToast(
                    locale::Untranslated("You saw the rating sheet lately. Please try again later."),
                    ToastType::Warning, 3);
                RunFor(0.5);
                Shoot(std::string("layout_settings_toasts_") + palette);
                const std::vector<std::string> withToasts = Faults(s.name);
                EXPECT_TRUE(withToasts.empty())
                    << "toasts over settings (" << palette << ")" << Lines(withToasts);
                // With the half second before it this outlasts the toasts' three seconds. One that
                // stayed would be picked up by Faults on the next screen.
                RunFor(4.0);
            }
            // The menu and the HUD stay up as the scene beneath the popups that follow; a popup is
            // taken away again before the next one.
            if (s.name != UIName::Main && s.name != UIName::Gameplay) {
                UIManager::Hide(s.name);
                Settle();
            }
        }
    }
    // The palette is global, so the standard one goes back on for the tests that run after this.
    BlockPalette::SetColorBlind(false);
}

// The settings popup with every row it has (the developer's replays switch too) fits the screen and
// lays out cleanly at the largest text size.
TEST_F(GameScreensScreenshotsTest, TheSettingsPopupHoldsEveryRowAtTheLargestTextSize) {
    // The switch is on just while the popup is built, because that is when the row for the
    // developer's replays is added.
    engine::Input::SetDeveloperKeysEnabled(true);
    engine::GameObject* popup = nullptr;
    {
        engine::Scene::ConstructionScope scope(scene);
        // This is a second settings popup, built directly on the canvas beside the one the screen
        // layer already has.
        popup = BuildSettingScreen(canvas->transform());
    }
    engine::Input::SetDeveloperKeysEnabled(false);
    // The popup is not shown through the UIManager, so its group has to be made opaque by hand.
    popup->GetComponent<engine::CanvasGroup>()->alpha = 1;
    // The text scale is global: it is raised to 150 percent after the build and put back to 1 at
    // the end for later tests.
    engine::SetTextSizeScale(1.5f);
    Step();
    Shoot("layout_settings_nine_rows_150");
    const std::vector<std::string> faults = test_support::LayoutFaults(scene, {popup});
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    const engine::Rect panel = test_support::CanvasRect(*popup->transform()->Find("panel"));
    // The canvas measures 1080 by 1920, and the whole panel has to lie within it.
    EXPECT_TRUE(test_support::Inside(panel, {0, 0, 1080, 1920}, 0)) << test_support::Describe(panel);
    EXPECT_GE(popup->transform()->Find("panel/body")->childCount(), 10) << "nine rows and the policy button";
    engine::SetTextSizeScale(1);
}

}  // namespace
}  // namespace game_screens_test
