// The game's screens: booster payment on the HUD, focus mode, the milestone popups, the continue
// popup and its confirmation, the game-over count-up, the start-block picker, pause and main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/numbers/game_block_extension.h"
#include "gameplay/block/block_palette.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/game_screens_fixture.h"
#include "gameplay/screens/ui_background.h"
#include "gameplay/screens/ui_gameover.h"
#include "gameplay/screens/ui_gameplay.h"
#include "gameplay/screens/ui_main_menu.h"
#include "gameplay/screens/ui_main_menu_bar.h"
#include "gameplay/screens/ui_new_queue_block.h"
#include "gameplay/screens/ui_player_item.h"
#include "gameplay/screens/ui_start_block.h"
#include "gameplay/screens/ui_target_block.h"
#include "locale/message.h"
#include "meta/daily_quest/quest_goal.h"
#include "meta/daily_quest/ui_daily_quest.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace game_screens_test {
namespace {

// The HUD's smash button with a stand-in for the controller that counts its requests.
class BoosterPaymentTest : public GameScreensTest {
  protected:
    UIPlayerItem* smash = nullptr;
    int requests = 0;
    // No controller is made here, so a press on the button ends in the counter below and nothing
    // can pay for it. That isolates the button's own behaviour.
    void SetUp() override {
        GameScreensTest::SetUp();
        UIManager::Show(UIName::Gameplay);
        Settle();
        auto* hud = ScreenComponent<UIGameplay>(UIName::Gameplay);
        ASSERT_NE(hud, nullptr);
        smash = hud->smashButton.Get();
        ASSERT_NE(smash, nullptr);
        smash->OnUse.Add([this] { ++requests; });
    }
    // A missing icon counts as not shown, just like one that is hidden.
    bool CoinShown() { return smash->coinIcon && smash->coinIcon->activeInHierarchy(); }
};

// The button shows what a use costs and follows the count; the booster flow pays, never the button.
TEST_F(BoosterPaymentTest, TheButtonShowsTheCostAndLeavesThePaymentToTheFlow) {
    // The texts are read right after the profile changes, with no frame between, so the button has
    // to react to the change itself.
    SetInt("Smash", 0);
    SetInt("Coin", 100);
    EXPECT_EQ(smash->textAmount->text, "100");  // the price from boosters.json
    EXPECT_TRUE(CoinShown());
    // With a booster in stock the badge changes from the price to the count, and the coin goes.
    SetInt("Smash", 2);
    EXPECT_EQ(smash->textAmount->text, "2");
    EXPECT_FALSE(CoinShown());

    ASSERT_TRUE(Press("smashButton"));
    EXPECT_EQ(requests, 1);
    Step();
    // The request has been made, but stock and coins are as before: whoever handles the request
    // does the paying.
    EXPECT_EQ(Int("Smash"), 2);
    EXPECT_EQ(Int("Coin"), 100);
    EXPECT_TRUE(Toasts().empty()) << "a refusal is the flow's to tell";
}

// A refused booster is told in one place, once, whoever asked: the HUD's buttons, the commands
// the keys give, or the continue offer's smash; nothing is paid and nothing starts.
TEST_F(GameScreensTest, ARefusedBoosterIsToldOnceWhoeverAsks) {
    MakeControllerWithBoard();
    UIManager::Show(UIName::Gameplay);
    GameManager::Play();
    Settle();
    // With nothing in stock either booster has to be bought, so coins matter in the cases below.
    SetInt("Smash", 0);
    SetInt("Swap", 0);
    // The cases on an empty board come first, because a block stays once it is placed. Their 1000
    // coins leave the empty board as the one reason to refuse; the later cases have a block but 99
    // coins, one short of the smash's price of 100.
    const struct {
        const char* asker;
        bool blockOnBoard;
        int coins;
        std::function<void()> ask;
        const char* told;
    } cases[] = {
        {"the smash button", false, 1000, [this] { EXPECT_TRUE(Press("smashButton")); }, "Nothing to SMASH!"},
        {"the smash command", false, 1000, [] { GameplayController::ActiveSmash(); }, "Nothing to SMASH!"},
        {"the swap command", false, 1000, [] { GameplayController::ActiveSwap(); }, "Nothing to SWAP!"},
        {"the smash command", true, 99, [] { GameplayController::ActiveSmash(); }, "Not enough coins!"},
        {"the swap button", true, 99, [this] { EXPECT_TRUE(Press("swapButton")); }, "Not enough coins!"},
    };
    for (const auto& c : cases) {
        // The second case that needs a block finds the 8 of the case before it still in the slot,
        // so it is placed once.
        if (c.blockOnBoard && Cell::IsNull(board->GetCell(0, 0))) Place(0, 0, 8);
        SetInt("Coin", c.coins);
        c.ask();
        Step();
        // The whole list is compared, so the same message shown twice would fail as well as a
        // wrong one.
        EXPECT_EQ(Toasts(), std::vector<std::string>{c.told}) << c.asker;
        EXPECT_EQ(GameplayController::state(), GamePlayState::Ready) << c.asker;
        EXPECT_EQ(Int("Coin"), c.coins) << c.asker;
        // A toast left over from this case would join the next case's list and break its
        // comparison.
        Settle(4);  // the toast goes
    }

    // The continue offer's smash, with too few coins: told once, the offer stays.
    GameManager::WaitGameOver();
    Settle();
    ASSERT_TRUE(Visible(UIName::WaitGameOver));
    // The HUD has a smashButton too; the press takes the popup's. The last case left 99 coins,
    // which is too few here as well.
    ASSERT_TRUE(Press("smashButton"));
    Step();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough coins!"});
    EXPECT_TRUE(Visible(UIName::WaitGameOver));
    EXPECT_EQ(GameManager::State(), GameState::WaitGameOver);
}

TEST_F(GameScreensTest, TooFewCoinsForABoosterAreToldAndNothingStarts) {
    MakeControllerWithBoard();
    Place(0, 0, 8);
    UIManager::Show(UIName::Gameplay);
    GameManager::Play();
    Settle();
    SetInt("Smash", 0);
    // One coin short of the price of 100, with a block on the board, so the coins are the only
    // thing in the way.
    SetInt("Coin", 99);
    ASSERT_TRUE(Press("smashButton"));
    Step();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough coins!"});
    EXPECT_EQ(GameplayController::state(), GamePlayState::Ready);
    EXPECT_EQ(Int("Coin"), 99);
}

TEST_F(GameScreensTest, ControllerRefusalOnAnEmptyBoardIsToastedAndUnpaid) {
    MakeControllerWithBoard();
    UIManager::Show(UIName::Gameplay);
    GameManager::Play();
    Settle();
    SetInt("Swap", 0);
    // The coins are plentiful, so the refusal can come just from the board having no blocks.
    SetInt("Coin", 1000);
    ASSERT_TRUE(Press("swapButton"));
    Step();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Nothing to SWAP!"});
    EXPECT_EQ(Int("Coin"), 1000);
}

// Checks how the HUD changes its look with the controller's state. The board is not filled,
// because the tests set the states directly and do not play a booster through.
class HudFocusTest : public GameScreensTest {
  protected:
    UIGameplay* hud = nullptr;
    void SetUp() override {
        GameScreensTest::SetUp();
        MakeController();  // the HUD follows its state, and pauses through it
        UIManager::Show(UIName::Gameplay);
        Settle();
        hud = ScreenComponent<UIGameplay>(UIName::Gameplay);
        ASSERT_NE(hud, nullptr);
        GameManager::Play();
    }
    // Sets the state without going through a booster request, so stock, coins and blocks play no
    // part.
    void Enter(GamePlayState s) { controller->SetState(s); }
    // One axis is read for the size, x standing for the whole scale.
    float Scale(const engine::Ref<engine::CanvasGroup>& g) { return g->transform()->localScale().x; }
};

TEST_F(HudFocusTest, SmashFocusGrowsItFadesSwapAndSwapsPauseForClose) {
    Enter(GamePlayState::SMASH);
    Settle(1);
    // The chosen booster's group grows to 1.3 times its size while the other booster fades out
    // completely.
    EXPECT_NEAR(Scale(hud->smashGroup), 1.3f, 1e-4);
    EXPECT_NEAR(hud->swapGroup->alpha, 0, 1e-4);
    EXPECT_FALSE(hud->swapGroup->interactable);
    EXPECT_NEAR(hud->closeGroup->alpha, 1, 1e-4);
    EXPECT_NEAR(hud->pauseGroup->alpha, 0, 1e-4);
    // Both presses have to fail, and the game state has to stay Play: a faded button must not act
    // on a tap that lands on it.
    EXPECT_FALSE(Press("pauseButton"));
    EXPECT_FALSE(Press("swapButton"));
    EXPECT_EQ(GameManager::State(), GameState::Play);

    // Going back to Ready has to undo each of the changes, and the pause button must work again.
    Enter(GamePlayState::Ready);
    Settle(1);
    EXPECT_NEAR(Scale(hud->smashGroup), 1, 1e-4);
    EXPECT_NEAR(hud->swapGroup->alpha, 1, 1e-4);
    EXPECT_TRUE(hud->swapGroup->interactable);
    EXPECT_NEAR(hud->closeGroup->alpha, 0, 1e-4);
    EXPECT_TRUE(Press("pauseButton"));
    EXPECT_EQ(GameManager::State(), GameState::Pause);
}

// Grown in focus, a booster keeps itself and its badge on the canvas and off the board, which ends
// where the queue's panel begins; a hint in the queue's place says what to do.
TEST_F(HudFocusTest, AFocusedBoosterStaysOnTheCanvasAndAHintSaysWhatToDo) {
    // Takes the four corners of the rectangle through the transform and keeps the extremes. The
    // plain rectangle would not show the growth, since that comes from the scale.
    auto bounds = [](engine::Transform* t) {
        const engine::Rect r = t->rect();
        // Starting with the limits reversed lets the first corner replace them all.
        engine::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (engine::Vector2 c :
             {r.min(), r.max(), engine::Vector2{r.x, r.y + r.height}, engine::Vector2{r.x + r.width, r.y}}) {
            const engine::Vector3 w = t->TransformPoint({c.x, c.y, 0});
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
        return std::pair{lo, hi};
    };
    // The 1610 is measured from the top and the corners from the bottom, so the edge lies at 1920
    // - 1610 = 310.
    const float boardBottom = 1920 - 1610;  // the board frame's lower edge, canvas units from below
    for (GamePlayState s : {GamePlayState::SMASH, GamePlayState::SWAP}) {
        // Ready comes first in each round, because a booster entered straight from the other one
        // would not be focused.
        Enter(GamePlayState::Ready);
        Settle(1);
        Enter(s);
        Settle(1);
        engine::Transform* button =
            (s == GamePlayState::SMASH ? hud->smashGroup : hud->swapGroup)->transform();
        // The badge is a child that can stick out of its button, so its bounds are checked
        // separately.
        for (engine::Transform* part : {button, button->Find("tag")}) {
            ASSERT_NE(part, nullptr);
            const auto [lo, hi] = bounds(part);
            EXPECT_GE(lo.x, 0) << part->gameObject()->name();
            EXPECT_LE(hi.x, 1080) << part->gameObject()->name();
            EXPECT_GE(lo.y, 0) << part->gameObject()->name();
            EXPECT_LE(hi.y, boardBottom) << part->gameObject()->name();
        }
        // The hint is fully shown while a pick is pending, and its wording depends on which
        // booster is active.
        EXPECT_NEAR(hud->pickHintGroup->alpha, 1, 1e-4);
        EXPECT_EQ(hud->pickHint->text,
                  s == GamePlayState::SMASH ? "Tap a block to smash" : "Pick two blocks to swap");
    }
    Enter(GamePlayState::Ready);
    Settle(1);
    EXPECT_NEAR(hud->pickHintGroup->alpha, 0, 1e-4);
}

TEST_F(HudFocusTest, PauseIsIgnoredWhileABoosterIsActiveEvenIfTheButtonIsReached) {
    Enter(GamePlayState::SWAP);
    // The handler itself refuses, not only the faded group.
    hud->pauseButton->onClick.Invoke();
    EXPECT_EQ(GameManager::State(), GameState::Play);
    // The same handler pauses as soon as the state is Ready, with no wait for the animation. So
    // the state decides, not how far the fade has come.
    Enter(GamePlayState::Ready);
    hud->pauseButton->onClick.Invoke();
    EXPECT_EQ(GameManager::State(), GameState::Pause);
}

TEST_F(HudFocusTest, OnlyASmashFromTheContinuePopupFocusesWithoutComingFromReady) {
    // Going through MatchProcess means the smash does not start from Ready, so the HUD must not
    // focus it.
    Enter(GamePlayState::MatchProcess);
    Enter(GamePlayState::SMASH);
    Settle(1);
    EXPECT_NEAR(Scale(hud->smashGroup), 1, 1e-4) << "a smash that did not start from play is not focused";
    // None lies between the two smashes, so the second is a fresh change of state that again does
    // not come from Ready. The game state WaitGameOver is what makes the HUD focus it this time.
    Enter(GamePlayState::None);
    GameManager::WaitGameOver();
    Enter(GamePlayState::SMASH);
    Settle(1);
    EXPECT_NEAR(Scale(hud->smashGroup), 1.3f, 1e-4);
    EXPECT_TRUE(hud->isFocused());
}

// Toasts (and their second row) stay below the HUD's top bar with its best-score line, which a
// player reads while they show.
TEST_F(GameScreensTest, ToastsLeaveTheHudsBestScoreLineFree) {
    UIManager::Show(UIName::Gameplay);
    Settle();
    UIManager::ShowToast(locale::Untranslated("first"), ToastType::Normal, 3);
    UIManager::ShowToast(locale::Untranslated("second"), ToastType::Warning, 3);
    // Long enough for both toasts to have come in, and well within the three seconds they stay.
    RunFor(0.6);
    // Gives the lower and the upper edge in canvas coordinates, in which y grows upwards; min and
    // max keep the pair in that order.
    auto verticalExtent = [](engine::Transform* t) {
        const engine::Rect r = t->rect();
        const float a = t->TransformPoint({r.x, r.y, 0}).y, b = t->TransformPoint({r.x, r.y + r.height, 0}).y;
        return std::pair{std::min(a, b), std::max(a, b)};
    };
    UIGameplay* hud = ScreenComponent<UIGameplay>(UIName::Gameplay);
    ASSERT_NE(hud, nullptr);
    // The best line sits in the HUD's top bar; a toast over any of the bar hides part of it.
    const float bestBottom = verticalExtent(hud->topUI->transform()).first;
    int toasts = 0;
    for (auto* toast : scene.FindObjectsOfType<Kelvor::UI::UIToast>()) {
        if (!toast->gameObject()->activeInHierarchy()) continue;
        ++toasts;
        // The upper edge of the toast has to lie below the lower edge of the bar.
        EXPECT_LT(verticalExtent(toast->transform()).second, bestBottom) << toast->toastText->text;
    }
    // Proves that the loop saw both toasts, since it would pass without finding one.
    EXPECT_EQ(toasts, 2);
}

TEST_F(GameScreensTest, HudCountsTheScoreAndFollowsBestAndCoins) {
    // The controller and its statistics are there and started before the HUD is shown, so the HUD
    // has a score to follow.
    MakeController();
    Step();
    UIManager::Show(UIName::Gameplay);
    Settle();
    stats->setScore(N(1234));
    // The score runs up to its new value over time and needs this second. Coins and best score are
    // read straight after their change.
    RunFor(1);
    EXPECT_EQ(TextOf("scoreText"), "1,234");
    SetInt("Coin", 321);
    EXPECT_EQ(TextOf("coinText"), "321");
    profile().Set<BigNumber>("HiScore", N(5000));
    EXPECT_EQ(TextOf("hiScoreText"), "5,000");
}

TEST_F(GameScreensTest, TargetPopupShowsTwiceTheHighestBlockFrom256) {
    // The stored block is raised to at least 256 and then doubled. A stored 0 or 128 counts as 256
    // and shows 512, and 1024 shows 2048.
    struct Case {
        double stored, shownValue;
        const char* text;
    } cases[] = {{0, 256, "512"}, {128, 256, "512"}, {1024, 1024, "2048"}};
    for (const Case& c : cases) {
        profile().Set<BigNumber>("BlockHight", N(c.stored));
        UIManager::Show(UIName::NextBlock);
        Settle();
        auto* popup = ScreenComponent<UITargetBlock>(UIName::NextBlock);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->targetText->text, c.text) << c.stored;
        EXPECT_EQ(popup->blockImage->color, CellColorConfigs::Active().GetColor(N(c.shownValue * 2)))
            << c.stored << ": the tile is painted as the value it shows";
        int confirmed = 0;
        // Set anew in each round, because the action refers to that round's own counter.
        popup->SetOkClick([&] { ++confirmed; });
        ASSERT_TRUE(Press("playButton"));
        EXPECT_EQ(confirmed, 0) << "the confirm action waits for the popup to hide";
        // The popup hides during this wait, and its action runs once it has gone.
        Settle();
        EXPECT_EQ(confirmed, 1);
        EXPECT_FALSE(Visible(UIName::NextBlock));
    }
}

TEST_F(GameScreensTest, NewRangePopupHidesAZeroTileAndCentresTheNewOne) {
    UIManager::Show(UIName::NewQueueBlock);
    Settle();
    auto* popup = ScreenComponent<UINewQueueBlock>(UIName::NewQueueBlock);
    ASSERT_NE(popup, nullptr);
    // With two values both tiles show, and the new one sits to the right of the centre to leave
    // room for the removed one.
    popup->SetValues(N(2), N(128));
    EXPECT_TRUE(popup->remove->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->removeValueText->text, "2");
    EXPECT_EQ(popup->addNewValueText->text, "128");
    EXPECT_GT(popup->addNew->transform()->anchoredPosition().x, 0);
    // Zero means that no value leaves the range. The tile for it is hidden and the other moves to
    // x = 0; no frame is run, so SetValues has to arrange this itself.
    popup->SetValues(BigNumber::zero, N(256));
    EXPECT_FALSE(popup->remove->gameObject()->activeInHierarchy());
    EXPECT_TRUE(popup->addNew->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->addNew->transform()->anchoredPosition().x, 0);
    EXPECT_EQ(popup->addNew->color, CellColorConfigs::Active().GetColor(N(256)));
}

TEST_F(GameScreensTest, GameOverCountsTheScoreUpThenOffersPlay) {
    MakeController();
    Step();
    // The badge is found even while inactive, so a hidden badge and a missing one both read as not
    // shown.
    auto newBestShown = [this] {
        engine::GameObject* badge = scene.FindByName("newBest", true);
        return badge && badge->activeInHierarchy();
    };
    // 123,456,789 still prints in full, while 1,200,000,000 is written as 1,200,000 thousands,
    // hence 1,200,000K. The last case equals the best of 900, and a tie does not count as a new
    // best.
    struct Case {
        BigNumber score;
        const char* end;
        bool newBest;  // beat the best of 900 shown above it
    } cases[] = {{N(1234567), "1,234,567", true},
                 {N(123456789), "123,456,789", true},
                 {N(1200000000), "1,200,000K", true},
                 {N(5), "5", false},
                 {N(900), "900", false}};
    for (const Case& c : cases) {
        // Each round starts from a best of 900, whatever the round before has left there.
        stats->hiScore = N(900);
        stats->setScore(c.score);
        UIManager::Show(UIName::Gameover);
        // After a single frame the count still reads 0 and there is no play button to press.
        Step();
        EXPECT_EQ(TextOf("scoreText"), "0");
        EXPECT_EQ(TextOf("hiScoreText"), "900") << "the best as it was before this game";
        EXPECT_EQ(FindButton("playButton"), nullptr);
        EXPECT_FALSE(newBestShown()) << "not before the count-up ends";
        // The first 1.2 seconds end inside the count-up, so the text must be neither the start nor
        // the final value. The second 1.2 take it past the end.
        RunFor(1.2);
        const std::string midway = TextOf("scoreText");
        EXPECT_NE(midway, "0");
        EXPECT_NE(midway, c.end);
        RunFor(1.2);
        EXPECT_EQ(TextOf("scoreText"), c.end);
        EXPECT_NE(FindButton("playButton"), nullptr);
        EXPECT_EQ(newBestShown(), c.newBest) << c.end;
        // Hidden again so that the next round's Show starts a new count-up.
        UIManager::Hide(UIName::Gameover);
        Settle();
    }
}

TEST_F(GameScreensTest, GameOverPlayRestartsIntoANewGame) {
    UIManager::Show(UIName::Gameover);
    // The play button is not active until the count-up has ended, so a press before that would
    // find nothing.
    RunFor(3);
    ASSERT_TRUE(Press("playButton"));
    // The state changes with the press itself; the screens change places while the test settles.
    EXPECT_EQ(GameManager::State(), GameState::InitLevel);
    Settle();
    EXPECT_TRUE(Visible(UIName::Gameplay));
    EXPECT_FALSE(Visible(UIName::Gameover));
}

TEST_F(GameScreensTest, ContinuePopupAsksBeforeEndingTheGame) {
    UIManager::Show(UIName::Gameplay);
    GameManager::Play();
    GameManager::WaitGameOver();
    // No controller exists in this test, so the popup is shown by hand.
    UIManager::Show(UIName::WaitGameOver);
    Settle();
    ASSERT_TRUE(Press("nothanksButton"));
    Settle();
    auto* dialog = ScreenComponent<UIYesNoPopup>(UIName::YesNo);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText->text, "ARE YOU SURE?");
    EXPECT_EQ(dialog->descriptionText->text, "This will reset your current game and score to zero!");
    // Declining closes just the question. The second round below accepts it and checks that this
    // is what ends the game.
    ASSERT_TRUE(Press("noButton"));
    Settle();
    EXPECT_TRUE(Visible(UIName::WaitGameOver)) << "declining keeps the continue popup";
    EXPECT_EQ(GameManager::State(), GameState::WaitGameOver);
    ASSERT_TRUE(Press("nothanksButton"));
    Settle();
    ASSERT_TRUE(Press("yesButton"));
    Settle();
    EXPECT_EQ(GameManager::State(), GameState::GameOver);
    EXPECT_TRUE(Visible(UIName::Gameover));
}

TEST_F(GameScreensTest, ContinueSmashHidesThePopupAndACancelBringsItBackUnpaid) {
    MakeControllerWithBoard();
    Place(0, 0, 8);
    // Nothing in stock and exactly the price of 100 in coins: enough to start a smash, so a
    // payment made too early would show up as 0 coins at the end.
    SetInt("Smash", 0);
    SetInt("Coin", 100);
    UIManager::Show(UIName::Gameplay);
    GameManager::Play();
    Settle();
    GameManager::WaitGameOver();  // the controller shows the continue popup
    Settle();
    ASSERT_TRUE(Visible(UIName::WaitGameOver));
    // Taken once the offer is up, so the comparison at the end counts just what the smash and its
    // cancelling ask for.
    const int adsBefore = ads->interstitialRequests;

    ASSERT_TRUE(Press("smashButton"));
    // The smash is active at once, while the popup is still on its way out. The checks after the
    // wait make sure hiding it does not end the pick.
    EXPECT_EQ(GameplayController::state(), GamePlayState::SMASH);
    Settle();
    EXPECT_FALSE(Visible(UIName::WaitGameOver));
    EXPECT_EQ(GameManager::State(), GameState::Play);
    EXPECT_EQ(GameplayController::state(), GamePlayState::SMASH) << "the next tap picks the block";
    auto* hud = ScreenComponent<UIGameplay>(UIName::Gameplay);
    EXPECT_TRUE(hud->isFocused());

    // The HUD's close button cancels the pick. With no block chosen, the game returns to the
    // offer, one interstitial is asked for and the coins are untouched.
    ASSERT_TRUE(Press("closeButton"));
    Settle();
    EXPECT_EQ(GameManager::State(), GameState::WaitGameOver);
    EXPECT_TRUE(Visible(UIName::WaitGameOver));
    EXPECT_EQ(ads->interstitialRequests, adsBefore + 1);
    EXPECT_EQ(Int("Coin"), 100);
    EXPECT_FALSE(hud->isFocused());
}

// The picker is opened in SetUp and the tests use its buttons by name. Tapping moves a frame, and
// the play button takes the choice the frame is on.
class StartBlockTest : public GameScreensTest {
  protected:
    UIStartBlock* picker = nullptr;
    void SetUp() override {
        GameScreensTest::SetUp();
        Open();
        picker = ScreenComponent<UIStartBlock>(UIName::StartBlock);
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->buttons.size(), 5u);  // start_blocks.json: 2, 8 free; 32, 128, 512 priced
    }
    void Open() {
        UIManager::Show(UIName::StartBlock);
        Settle();
    }
    void Close() {
        UIManager::Hide(UIName::StartBlock);
        Settle();
    }
    // The frame needs time to reach the chosen button, so it is read after a short wait; its x
    // then equals that button's x exactly.
    float FrameX() {
        Settle(0.5);
        return picker->force->anchoredPosition().x;
    }
    // The result of FindButton is used unchecked, so the name has to be one of the buttons on
    // show.
    float ButtonX(const std::string& name) { return FindButton(name)->transform()->anchoredPosition().x; }
    bool PriceShown(const std::string& name) {
        return FindButton(name)->transform()->Find("priceTag")->gameObject()->activeInHierarchy();
    }
};

TEST_F(StartBlockTest, TooFewCoinsRefuseAPricedBlockButAFreeOneIsChosen) {
    // The 32 block costs 50, so 30 coins refuse it and the frame stays on the first choice, the
    // free 2.
    SetInt("Coin", 30);
    ASSERT_TRUE(Press("blockButton32"));
    Step();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough coins!"});
    EXPECT_EQ(FrameX(), ButtonX("blockButton2"));

    ASSERT_TRUE(Press("blockButton8"));
    EXPECT_EQ(FrameX(), ButtonX("blockButton8"));
    ASSERT_TRUE(Press("playButton"));
    // The choice is written to the profile with the press on play, and a free block leaves the
    // coins at 30.
    EXPECT_EQ(Big("BlockHight"), N(8));
    EXPECT_EQ(Int("Coin"), 30);
}

// Taps only choose; the play button pays once, for the choice the frame is on when it is pressed.
TEST_F(StartBlockTest, OnlyTheChoiceConfirmedByPlayIsPaid) {
    // Each round starts with 300 coins. The 32 costs 50 and leaves 250, the 128 costs 150 and
    // leaves 150. Tapping 32 twice before 128 adds nothing to the price, and going back to a free
    // block leaves all 300.
    const struct {
        std::vector<std::string> taps;
        double block;
        int32_t coins;
    } cases[] = {
        {{}, 2, 300},  // the shown first choice, free
        {{"blockButton32"}, 32, 250},
        {{"blockButton32", "blockButton32", "blockButton128"}, 128, 150},
        {{"blockButton32", "blockButton8"}, 8, 300},
        {{"blockButton512", "blockButton128", "blockButton2"}, 2, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.taps));
        SetInt("Coin", 300);
        // Cleared so that a block stored by the round before cannot satisfy the check at the end
        // of this one.
        profile().Set<BigNumber>("BlockHight", BigNumber::zero);
        // The picker is open from SetUp in the first round and has been sent away by play in the
        // later ones; closing and opening it brings each round to the same start.
        Close();
        Open();
        for (const std::string& tap : c.taps) {
            ASSERT_TRUE(Press(tap));
            EXPECT_EQ(Int("Coin"), 300) << "a tap costs nothing";
            // The price tag stays after a tap, since a tapped block is chosen but not yet bought.
            EXPECT_TRUE(PriceShown("blockButton32"));
        }
        // The button's name is built from the value, so 32 gives blockButton32.
        EXPECT_EQ(FrameX(), ButtonX("blockButton" + GameBlockExtension::To2048String(N(c.block))));
        ASSERT_TRUE(Press("playButton"));
        Press("playButton");  // a second press while the picker hides pays nothing more
        EXPECT_EQ(Int("Coin"), c.coins);
        EXPECT_EQ(Big("BlockHight"), N(c.block));
    }
}

TEST_F(StartBlockTest, PlayStartsTheGameOnceThePickerHasHidden) {
    GameManager::Ready();
    // The press alone leaves the state at GameReady; the game moves on to Play when the picker has
    // gone.
    ASSERT_TRUE(Press("playButton"));
    EXPECT_EQ(GameManager::State(), GameState::GameReady);
    Settle();
    EXPECT_EQ(GameManager::State(), GameState::Play);
    EXPECT_FALSE(Visible(UIName::StartBlock));
}

TEST_F(GameScreensTest, PauseHomeAsksForAnInterstitialOnTheFourthAndEverySecondPressAfter) {
    std::vector<int> requests;
    for (int press = 1; press <= 8; ++press) {
        // Each round goes back into a running game first, so that the home button is reached
        // through a real pause.
        UIManager::Show(UIName::Gameplay);
        GameManager::Play();
        GameManager::Pause();
        Settle();
        ASSERT_TRUE(Visible(UIName::Pause));
        ASSERT_TRUE(Press("homeButton"));
        Settle();
        EXPECT_EQ(GameManager::State(), GameState::MainMenu);
        EXPECT_TRUE(Visible(UIName::Main));
        requests.push_back(ads->interstitialRequests);
    }
    // The entries are running totals. They rise at the fourth, sixth and eighth press, so eight
    // presses make three requests.
    EXPECT_EQ(requests, std::vector<int>({0, 0, 0, 1, 1, 2, 2, 3}));
}

TEST_F(GameScreensTest, PauseResumesAfterHidingAndRestartsFromInit) {
    UIManager::Show(UIName::Gameplay);
    GameManager::Play();
    GameManager::Pause();
    Settle();
    // Resuming waits for the popup: the state is still Pause right after the press and becomes
    // Play once the popup is hidden.
    ASSERT_TRUE(Press("playButton"));
    EXPECT_EQ(GameManager::State(), GameState::Pause);
    Settle();
    EXPECT_EQ(GameManager::State(), GameState::Play);
    EXPECT_FALSE(Visible(UIName::Pause));

    GameManager::Pause();
    Settle();
    // Restarting does not wait like that: the state is InitLevel straight after the press, and the
    // popup goes afterwards.
    ASSERT_TRUE(Press("restartButton"));
    EXPECT_EQ(GameManager::State(), GameState::InitLevel);
    Settle();
    EXPECT_FALSE(Visible(UIName::Pause));
    EXPECT_TRUE(Visible(UIName::Gameplay));
}

TEST_F(GameScreensTest, MainMenuShowsTheBestAndThisGamesBlockAndStartsAGame) {
    // The two blocks come from separate profile entries, so different values show whether the menu
    // mixes them up.
    profile().Set<BigNumber>("BlockHight", N(64));
    profile().Set<BigNumber>("BestBlock", N(512));
    SetInt("Coin", 75);
    GameManager::Main();
    Settle();
    auto* menu = ScreenComponent<UIMainMenu>(UIName::Main);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TextOf("bestCaption"), "BEST BLOCK");
    EXPECT_EQ(TextOf("thisGameCaption"), "THIS GAME");
    EXPECT_EQ(menu->bestBlockText->text, "512");
    EXPECT_EQ(menu->bestBlockImage->color, CellColorConfigs::Active().GetColor(N(512)));
    EXPECT_EQ(menu->hiBlockText->text, "64");
    EXPECT_EQ(menu->hiBlockImage->color, CellColorConfigs::Active().GetColor(N(64)));
    EXPECT_EQ(TextOf("coinText"), "75");
    profile().Set<BigNumber>("BlockHight", N(256));  // follows the profile while shown
    EXPECT_EQ(menu->hiBlockImage->color, CellColorConfigs::Active().GetColor(N(256)));
    // The new best has to reach the text at once, with no frame run and no new visit to the menu.
    profile().RaiseBestBlock(N(1024));
    EXPECT_EQ(menu->bestBlockText->text, "1024");

    ASSERT_TRUE(Press("shopButton"));
    Settle();
    EXPECT_TRUE(Visible(UIName::Shop));
    // The shop lies over the menu and is closed first, so the tap that starts the game is made on
    // the menu itself.
    UIManager::Back();
    Settle();
    ASSERT_TRUE(Press("tapTopPlay"));
    EXPECT_EQ(GameManager::State(), GameState::InitLevel);
    Settle();
    EXPECT_TRUE(Visible(UIName::Gameplay));
    EXPECT_FALSE(Visible(UIName::Main));
}

// The bottom bar opens a feature's screen and slides the menu's page for it in; closing the screen
// brings the bar and the page back home, where Play waits.
TEST_F(GameScreensTest, MainMenuBarOpensFeaturesAndReturnsHome) {
    GameManager::Main();
    Settle();
    auto bars = scene.FindObjectsOfType<UIBotBarController>();
    auto pages = scene.FindObjectsOfType<UITabIntegrated>();
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_EQ(pages.size(), 1u);
    UIBotBarController* bar = bars.front();
    // A page counts as in view when it is active and its x lies within half a unit of the
    // container's. A page that is active but has slid aside does not count.
    auto inView = [&](int page) {
        engine::Transform* p = pages.front()->tabs[static_cast<size_t>(page)]->transform();
        return p->gameObject()->activeInHierarchy() &&
               std::abs(p->position().x - pages.front()->transform()->parent()->position().x) < 0.5f;
    };
    EXPECT_EQ(bar->activeIndex(), 2) << "Play, the third, on the first show";
    EXPECT_TRUE(inView(2));

    ASSERT_TRUE(Press("themesButton"));
    Settle();
    EXPECT_TRUE(Visible(UIName::Themes));
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_TRUE(inView(1));
    EXPECT_FALSE(inView(2));
    // Back closes the feature's screen, and the bar has to follow by itself: no button of the bar
    // is pressed here.
    UIManager::Back();
    Settle();
    EXPECT_FALSE(Visible(UIName::Themes));
    EXPECT_EQ(bar->activeIndex(), 2);
    EXPECT_EQ(bar->lastActive(), 2);
    EXPECT_TRUE(inView(2));

    // This jumps from index 2 to index 4, past the page in between, and Back has to return over
    // the same distance.
    ASSERT_TRUE(Press("dailyRewardButton"));
    Settle();
    EXPECT_TRUE(Visible(UIName::DailyReward));
    EXPECT_TRUE(inView(4));
    UIManager::Back();
    Settle();
    EXPECT_TRUE(inView(2)) << "back from the last page";
    ASSERT_TRUE(Press("playTabButton"));
    Settle();
    EXPECT_EQ(bar->activeIndex(), 2) << "the selected element again does nothing";
    EXPECT_TRUE(Visible(UIName::Main));
}

TEST_F(GameScreensTest, EveryGameScreenReplacedItsPlaceholderUnderItsOwnName) {
    const UIName names[] = {UIName::Main,      UIName::Gameplay,      UIName::Pause,
                            UIName::NextBlock, UIName::NewQueueBlock, UIName::WaitGameOver,
                            UIName::Gameover,  UIName::StartBlock};
    for (UIName n : names) {
        UIObject* o = manager->FindUIObject(n);
        ASSERT_NE(o, nullptr) << UINameText(n);
        // The menu and the HUD are full scenes, while the other six screens are popups.
        const bool isScene = n == UIName::Main || n == UIName::Gameplay;
        EXPECT_EQ(o->type, isScene ? UIType::Scene : UIType::Popup) << UINameText(n);
        EXPECT_FALSE(o->backable) << UINameText(n);
    }
    // The dialog is drawn over the game's screens: it was built after them in the layer.
    UIObject* dialog = manager->FindUIObject(UIName::YesNo);
    EXPECT_GT(dialog->transform()->GetSiblingIndex(),
              manager->FindUIObject(UIName::Gameplay)->transform()->GetSiblingIndex());
}

}  // namespace
}  // namespace game_screens_test

namespace game_screens_test {
namespace {

// Every theme in the picker carries its name; a locked one says on its picture where it is sold and
// a tap on it answers with the same.
// The shipped theme list, with its locked themes.
class ThemePickerTest : public GameScreensTest {
  protected:
    // Copied when the test object is constructed, before SetUp replaces the active list, so
    // TearDown can put back what was there.
    BackgroundDatas before_ = BackgroundDatas::Active();
    void SetUp() override {
        // The list has to be active before the base SetUp, because that is where the screens are
        // built.
        BackgroundDatas::SetActive(BackgroundDatas::LoadFromAssetDir(TWOFOLD_ASSET_DIR));
        GameScreensTest::SetUp();
    }
    void TearDown() override {
        // The screens are taken down first, and the former list returns after that.
        GameScreensTest::TearDown();
        BackgroundDatas::SetActive(before_);
    }
};

TEST_F(ThemePickerTest, NamesEveryThemeAndTellsWhereLockedOnesAreSold) {
    GameManager::Main();
    Settle();
    UIManager::Show(UIName::Themes);
    Settle();
    const BackgroundDatas& themes = BackgroundDatas::Active();
    auto* picker = ScreenComponent<UIBackground>(UIName::Themes);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->items.size(), themes.items.size());
    bool sawLocked = false;
    for (auto& ref : picker->items) {
        UIBackgroundItem* item = ref.Get();
        ASSERT_NE(item, nullptr);
        const auto* theme = themes.Find(item->id);
        ASSERT_NE(theme, nullptr) << item->id;
        ASSERT_TRUE(item->nameText);
        EXPECT_EQ(item->nameText->text, theme->name);
        EXPECT_TRUE(item->nameText->gameObject()->activeInHierarchy()) << item->id;
        const bool locked = !themes.IsUnlocked(item->id);
        // The hint is looked up by its path below the item and is expected for unlocked themes
        // too; being active or not is what tells the two apart.
        engine::Transform* hint = item->transform()->Find("theme" + item->id + "/lock/lockHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->gameObject()->activeInHierarchy(), locked) << item->id;
        // One locked theme is tapped, the first that turns up. For the others the name and the
        // hint are checked.
        if (locked && !sawLocked) {
            sawLocked = true;
            ASSERT_TRUE(Press("theme" + item->id));
            RunFor(0.3);
            const std::vector<std::string> toasts = Toasts();
            // Searches the list instead of comparing it whole, so another toast on show at the
            // same time does no harm.
            EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Unlock this theme in the shop"), toasts.end());
        }
    }
    EXPECT_TRUE(sawLocked) << "a fresh profile has locked themes";
}

}  // namespace
}  // namespace game_screens_test

namespace game_screens_test {
namespace {

// Turns each channel from its stored curve into linear light before weighting it. The weights add
// up to 1, so white gives 1 and black gives 0.
double Luminance(engine::Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The lighter colour goes on top of the fraction whichever argument it is. Black against white
// gives 1.05 / 0.05 = 21, and two equal colours give 1.
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The create quest's target block reads like a block on the board: its value stands out from the
// block's colour by at least 4.5:1, in both palettes and for every colour of the palette.
TEST_F(GameScreensTest, TheCreateQuestsTargetReadsOnItsBlockInBothPalettes) {
    // The screen is not shown for this: its first item is filled and its colours are read
    // directly.
    auto* screen = ScreenComponent<UIDailyQuest>(UIName::DailyQuest);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->items.empty());
    UIDailyQuestItem* item = screen->items.front().Get();
    ASSERT_NE(item, nullptr);
    for (const bool colourBlind : {false, true}) {
        BlockPalette::SetColorBlind(colourBlind);
        // Doubling from 512, which is 2 to the 9th, up to 2 to the 22nd gives 14 values in each
        // palette.
        for (double v = 512; v <= 1 << 22; v *= 2) {
            DailyQuestData::Data quest;
            quest.id = QuestID::CreateBlock;
            auto goal = std::make_unique<QuestGoalBigNumber>();
            // The value is set before the goal is moved into the quest, since the local pointer is
            // empty afterwards.
            goal->goalValue = N(v);
            quest.goal = std::move(goal);
            item->Fill(quest);
            EXPECT_GE(Contrast(item->targetText->color, item->iconDisc->color), 4.5)
                << v << (colourBlind ? " colour-blind" : "");
        }
    }
    // The palette is global and would otherwise stay colour-blind for the tests that follow.
    BlockPalette::SetColorBlind(false);
}

}  // namespace
}  // namespace game_screens_test
