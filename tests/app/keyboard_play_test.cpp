// A whole game from the keyboard, through `key` lines only once the board is set up: the main
// menu and the start picker open with Play focused, the column cursor follows the landing slot and
// shoots, Escape pauses and goes back, a smash pick is steered with the arrows, and the end of the
// game is confirmed and restarted with Tab and Enter. Switching away from the window pauses a game.
#include "app/keyboard/keyboard_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/sound/audio_backend.h"
#include "gameplay/board/board.h"
#include "support/game_scripts.h"
#include "support/headless_game.h"
#include "support/layout_check.h"
#include "support/screenshot.h"
#include "ui/core/ui_object.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using nlohmann::json;

class KeyboardPlayTest : public test_support::HeadlessGameTest {
  protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        Launch();
    }

    app::KeyboardPlay& Keys() { return *host->scene().FindObjectOfType<app::KeyboardPlay>(true); }
    std::string Focused() {
        engine::Button* b = Keys().focused();
        return b ? b->gameObject()->name() : "";
    }
    // Tab until `name` has the focus (at most a screenful of buttons).
    void TabTo(const std::string& name) {
        for (int i = 0; i < 12 && Focused() != name; ++i) Play("key Tab");
        ASSERT_EQ(Focused(), name);
    }
    static std::string Slot(const json& d, int x, int y) {
        return d["board"][static_cast<size_t>(y)][static_cast<size_t>(x)].get<std::string>();
    }

    // Main menu -> picker -> a game ready for a shot, with Enter alone.
    void StartWithEnter() {
        Play("until screen Main 5\nwait 0.3");
        EXPECT_EQ(Focused(), "tapTopPlay");
        Play("key Return\nuntil screen StartBlock 3\nwait 0.3");
        EXPECT_EQ(Focused(), "playButton");
        Play("key Return\nuntil ingame Ready 3");
    }
};

TEST_F(KeyboardPlayTest, KeysAloneGoFromTheMenuThroughAGameToGameOverAndARestart) {
    StartWithEnter();
    EXPECT_EQ(Dump()["gameState"], "Play");

    // The cursor: 5 picks the last column, Left steps back; the shot lands at the cursor's slot.
    Play("key 5\nkey Left");
    EXPECT_EQ(Keys().column(), 3);
    Play("key Space\nuntil idle 5");
    json d = Dump();
    EXPECT_NE(Slot(d, 3, 0), "") << "the head block went into the cursor's column";
    EXPECT_TRUE(Keys().cursor.Get()->activeSelf());

    // Escape pauses; Escape again is back (closes the pause popup), play goes on.
    Play("key Escape\nuntil screen Pause 2\nwait 0.3");
    EXPECT_EQ(Focused(), "playButton") << "Resume is the pause popup's main action";
    EXPECT_FALSE(Keys().cursor.Get()->activeSelf()) << "no board cursor under a popup";
    Play("key Escape\nwait 0.6\nuntil ingame Ready 3");

    // A board one slot short of the top in column 2; the shot there ends the game.
    std::string fill;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 7; ++y)
            if (!(x == 2 && y == 6) && Slot(d, x, y).empty())
                fill += "place " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(((x + y) % 2) ? 8 : 16) + "\n";
    Play(fill + "queue 4\nkey 3\nkey Return\nuntil screen WaitGameOver 5\nwait 0.3");
    TabTo("nothanksButton");
    Play("key Return\nuntil screen YesNo 2\nwait 0.3");
    EXPECT_EQ(Focused(), "yesButton");
    Play("key Return\nuntil screen Gameover 3\nwait 3");
    EXPECT_EQ(Dump()["gameState"], "GameOver");
    EXPECT_EQ(Focused(), "playButton");
    Play("key Return\nuntil screen StartBlock 3\nwait 0.3\nkey Return\nuntil ingame Ready 3");
    d = Dump();
    EXPECT_EQ(d["gameState"], "Play");
    EXPECT_EQ(d["score"], "0") << "a fresh game";
}

TEST_F(KeyboardPlayTest, SmashPickIsSteeredWithTheArrows) {
    StartWithEnter();
    Play("place 0 0 16\nplace 1 0 8\nplace 1 1 16\nwait 0.2");
    Play("key S\nwait 0.5");
    ASSERT_EQ(Dump()["gamePlayState"], "SMASH");
    // From the middle of the bottom row: one left, one up -> slot (1, 1).
    const Vector2Int start = Keys().pickSlot();
    Play("key Left\nkey Up");
    EXPECT_EQ(Keys().pickSlot().x, start.x - 1);
    EXPECT_EQ(Keys().pickSlot().y, start.y + 1);
    EXPECT_TRUE(Keys().cursor.Get()->activeSelf());
    Play("key Return\nwait 2\nuntil ingame Ready 5");
    const json d = Dump();
    EXPECT_EQ(Slot(d, 1, 1), "") << "the picked block is smashed";
    EXPECT_EQ(Slot(d, 0, 0), "16");
    EXPECT_EQ(d["profile"]["Smash"], 0);
}

// S and W give the HUD buttons' commands: with nothing on the board the refusal is told once, with
// the button's click, and play goes on; Escape during a pick leaves it unpaid.
TEST_F(KeyboardPlayTest, BoosterKeysGiveTheButtonsCommandsAndTheirAnswers) {
    StartWithEnter();
    Play("wait 0.5");
    Dump();  // takes the sounds so far
    for (const auto& [key, told] :
         {std::pair{"S", "Nothing to SMASH!"}, std::pair{"W", "Nothing to SWAP!"}}) {
        Play(std::string("key ") + key + "\nwait 0.1");
        const json d = Dump();
        std::vector<std::string> toasts;
        for (const auto& t : d["screens"]["toasts"]) toasts.push_back(t["text"]);
        EXPECT_EQ(toasts, std::vector<std::string>{told}) << key;
        EXPECT_EQ(d["sounds"], json::array({"click"})) << key;
        EXPECT_EQ(d["gamePlayState"], "Ready") << key;
        Play("wait 4");
        Dump();
    }
    Play("place 0 0 8\nwait 0.2\nkey S\nwait 0.1");
    ASSERT_EQ(Dump()["gamePlayState"], "SMASH");
    Play("key Escape\nwait 0.6\nuntil ingame Ready 3");
    const json d = Dump();
    EXPECT_EQ(Slot(d, 0, 0), "8");
    EXPECT_EQ(d["profile"]["Smash"], 1) << "left before the pick: not used";
}

// The colour sum of a slot's picture at its centre and near its edge, in a screenshot.
struct SlotLook {
    int centre = 0, edge = 0;
};
SlotLook LookAt(const test_support::CanvasPicture& picture, const Board& board, Vector2Int slot) {
    auto canvas = [&](float dx, float dy) {
        const engine::Vector3 world = board.transform()->TransformPoint(board.GetLocalPosition(slot));
        const engine::Vector3 s =
            engine::Camera::main()->WorldToScreenPoint(world + engine::Vector3{dx, dy, 0});
        return picture.Brightness(s.x, 1920.0f - s.y);
    };
    return {canvas(0, 0), canvas(0, 0.5f)};
}

// The key cursor is a frame that leaves its block's face as it is, and it goes once the mouse is
// used: a mouse pick leaves no cursor over a block, and in a swap pick the first chosen block (a
// glow over its face) and the cursor look different.
TEST_F(KeyboardPlayTest, TheCursorGoesWithTheMouseAndNeverLooksLikeAChosenBlock) {
    StartWithEnter();
    Play("place 0 0 16\nplace 1 0 16\nplace 2 0 16\nplace 3 0 16\nplace 4 0 8\nkey Right\nwait 0.2");
    ASSERT_TRUE(Keys().cursor.Get()->activeSelf());
    const Board& board = *Keys().controller.Get()->board.Get();

    // A swap picked with the keys: the first block chosen, the cursor moved on to its neighbour.
    Play("key W\nwait 0.5");
    ASSERT_EQ(Dump()["gamePlayState"], "SWAP");
    const Vector2Int first = Keys().pickSlot();
    Play("key Return\nwait 0.2\nkey Right\nwait 0.3");
    const test_support::CanvasPicture swap = test_support::Shoot(host->scene(), "cursor_swap_pick");
    ASSERT_EQ(first.y, 0);
    ASSERT_EQ(first.x, 2);
    const SlotLook plain = LookAt(swap, board, {0, 0});
    const SlotLook chosen = LookAt(swap, board, first);
    const SlotLook cursor = LookAt(swap, board, Keys().pickSlot());
    EXPECT_GT(chosen.centre, plain.centre + 30) << "the chosen block is lit";
    EXPECT_NEAR(cursor.centre, plain.centre, 6) << "the block under the cursor keeps its face";
    EXPECT_GT(cursor.edge, plain.edge + 30) << "the cursor frames its slot";
    Play("key Escape\nwait 0.5\nuntil ingame Ready 3");

    // A smash picked with the mouse: no cursor over the blocks, during the pick or after.
    Play("press smashButton\nwait 0.5\ntap-slot 1 0\nwait 0.05");
    EXPECT_FALSE(Keys().cursor.Get()->activeSelf());
    const test_support::CanvasPicture tapped = test_support::Shoot(host->scene(), "cursor_mouse_pick");
    EXPECT_NEAR(LookAt(tapped, board, {2, 0}).centre, LookAt(tapped, board, {0, 0}).centre, 6)
        << "no cursor washes the block out";
    Play("wait 2\nuntil ingame Ready 5");
    EXPECT_EQ(Slot(Dump(), 1, 0), "") << "the tapped block is smashed";
    EXPECT_FALSE(Keys().cursor.Get()->activeSelf());
    // The keys bring it back.
    Play("key Left\nwait 0.1");
    EXPECT_TRUE(Keys().cursor.Get()->activeSelf());
}

TEST_F(KeyboardPlayTest, LosingFocusOrMinimisingPausesOnlyAGameInPlay) {
    Play("until screen Main 5\nwait 0.3\nfocus lost\nwait 0.5\nfocus gained\nwait 0.3");
    EXPECT_EQ(Dump()["gameState"], "MainMenu") << "the menu has nothing to pause";
    Play("key Return\nuntil screen StartBlock 3\nwait 0.3\nkey Return\nuntil ingame Ready 3");

    Play("focus lost\nuntil screen Pause 2\nfocus gained\nwait 0.3");
    EXPECT_EQ(Dump()["gameState"], "Pause");
    Play("key Escape\nwait 0.6\nuntil ingame Ready 3");
    EXPECT_EQ(Dump()["gameState"], "Play");

    Play("pause on\nuntil screen Pause 2\npause off\nwait 0.3");
    EXPECT_EQ(Dump()["gameState"], "Pause");
}

TEST_F(KeyboardPlayTest, TheFirstGameTellsTheKeysOnce) {
    Keys().showKeyTip = true;
    StartWithEnter();
    Play("wait 0.5");
    json d = Dump();
    auto tipShown = [](const json& dump) {
        for (const auto& t : dump["screens"]["toasts"])
            if (t["text"].get<std::string>().find("Space shoots") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(tipShown(d));
    EXPECT_EQ(d["prefs"]["keys-tip-shown"], 1);
    Play(
        "wait 7\nkey Escape\nuntil screen Pause 2\nwait 0.3\nkey Escape\nwait 0.6\nuntil ingame Ready "
        "3\nwait 0.5");
    EXPECT_FALSE(tipShown(Dump())) << "told once";
}

}  // namespace

namespace {

// Opened over the main menu, the Shop, Daily Reward and Daily Quest popups keep keys to their own
// buttons: nothing behind them is listed as pressable or takes the focus, and Enter with no Tab
// first does not start a game behind the popup.
TEST_F(KeyboardPlayTest, APopupOverTheMenuKeepsTheKeysToItsOwnButtons) {
    using Kelvor::UI::UIName;
    const struct {
        const char* opener;
        const char* screen;
        UIName name;
    } popups[] = {{"shopButton", "Shop", UIName::Shop},
                  {"dailyRewardButton", "DailyReward", UIName::DailyReward},
                  {"dailyQuestButton", "DailyQuest", UIName::DailyQuest}};
    Play("until screen Main 5\nwait 0.3");
    for (const auto& p : popups) {
        Play(std::string("press ") + p.opener + "\nuntil screen " + p.screen + " 3\nwait 0.5");
        const json buttons = Dump()["buttons"];
        EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "tapTopPlay"), buttons.end()) << p.screen;
        engine::GameObject* popup = nullptr;
        for (auto* o : host->scene().FindObjectsOfType<Kelvor::UI::UIObject>())
            if (o->name == p.name) popup = o->gameObject();
        ASSERT_NE(popup, nullptr) << p.screen;
        for (int i = 0; i < 12; ++i) {
            engine::Button* focused = Keys().focused();
            ASSERT_NE(focused, nullptr) << p.screen;
            bool inside = false;
            for (const engine::GameObject* go = focused->gameObject(); go; go = go->parent())
                inside = inside || go == popup;
            EXPECT_TRUE(inside) << p.screen << ": " << focused->gameObject()->name() << " is behind it";
            Play("key Tab");
        }
        Play("key Escape\nwait 0.6");
    }
    for (const auto& p : popups) {
        Play(std::string("press ") + p.opener + "\nuntil screen " + p.screen +
             " 3\nwait 0.5\nkey Return\nwait 0.5");
        EXPECT_EQ(Dump()["gameState"], "MainMenu") << p.screen << ": Enter started a game behind it";
        Play("key Escape\nwait 0.6\nkey Escape\nwait 0.6");
    }
}

// The continue offer opens with its smash focused, and no key ever reaches the banner ad.
TEST_F(KeyboardPlayTest, TheContinueOfferFocusesItsSmashAndNoKeyReachesAnAd) {
    StartWithEnter();
    const std::string fill = test_support::FillAllBut(2, 6);
    Play(fill + "queue 4\nkey 3\nkey Return\nuntil screen WaitGameOver 5\nwait 0.3");
    const json buttons = Dump()["buttons"];  // also forgets the ad messages so far
    ASSERT_NE(std::find(buttons.begin(), buttons.end(), "adBanner"), buttons.end()) << "the banner is up";
    EXPECT_EQ(Focused(), "smashButton");
    for (int i = 0; i < 6; ++i) {
        Play("key Tab");
        EXPECT_NE(Focused(), "adBanner");
    }
    TabTo("nothanksButton");
    Play("key Return\nuntil screen YesNo 2\nwait 0.3");
    EXPECT_EQ(Focused(), "yesButton");
    const json after = Dump();  // kept: a loop over a member of a temporary reads freed memory
    for (const auto& m : after["ads"]["messages"]) EXPECT_NE(m[1], "BANNER_CLICK") << m.dump();
}

}  // namespace

namespace {

// Escape, or the controller's B, goes home from the start picker and from the game-over screen, as
// it goes back on the other screens; a game started from there is a fresh one.
TEST_F(KeyboardPlayTest, BackGoesHomeFromThePickerAndFromGameOver) {
    const struct {
        const char* name;
        const char* back;
    } inputs[] = {{"Escape", "key Escape"}, {"controller B", "pad press B"}};
    Play("pad add");
    for (const auto& in : inputs) {
        Play("until screen Main 5\nwait 0.3\nkey Return\nuntil screen StartBlock 3\nwait 0.3");
        Play(std::string(in.back) + "\nuntil screen Main 3\nwait 0.5");
        json d = Dump();
        EXPECT_EQ(d["gameState"], "MainMenu") << in.name << " on the picker";
        EXPECT_EQ(d["screens"]["stack"], json::array({"Main"})) << in.name;

        Play("key Return\nuntil screen StartBlock 3\nwait 0.3\nkey Return\nuntil ingame Ready 3");
        const std::string fill = test_support::FillAllBut(2, 6);
        Play(fill + "queue 4\nkey 3\nkey Return\nuntil screen WaitGameOver 5\nwait 0.3");
        if (Dump()["ads"]["INTERSTITAL"] == "Showing")
            Play("wait 3\nad close\nwait 0.5");  // a lost game's ad
        TabTo("nothanksButton");
        Play("key Return\nuntil screen YesNo 2\nwait 0.3\nkey Return\nuntil screen Gameover 3\nwait 3");
        Play(std::string(in.back) + "\nuntil screen Main 3\nwait 0.5");
        d = Dump();
        EXPECT_EQ(d["gameState"], "MainMenu") << in.name << " on game over";
        EXPECT_EQ(d["screens"]["stack"], json::array({"Main"})) << in.name;
    }
    Play("key Return\nuntil screen StartBlock 3\nwait 0.3\nkey Return\nuntil ingame Ready 3");
    const json d = Dump();
    EXPECT_EQ(d["score"], "0");
    EXPECT_EQ(Slot(d, 2, 6), "") << "an empty board";
}

}  // namespace

namespace {

// The start picker's selected block, drawn larger while it has the keyboard's focus, stays inside
// its selection frame.
TEST_F(KeyboardPlayTest, TheFocusedStartBlockStaysInsideItsFrame) {
    Play("until screen Main 5\nwait 0.3\nkey Return\nuntil screen StartBlock 3\nwait 0.3");
    TabTo("blockButton2");
    Play("key Return\nwait 0.5");  // selected, and still focused
    ASSERT_EQ(Focused(), "blockButton2");
    engine::GameObject* frame = host->scene().FindByName("force", true);
    ASSERT_NE(frame, nullptr);
    const engine::Rect outer = test_support::CanvasRect(*frame->transform());
    const engine::Rect inner = test_support::CanvasRect(*Keys().focused()->transform());
    EXPECT_TRUE(test_support::Inside(inner, outer, 0))
        << test_support::Describe(inner) << " outside " << test_support::Describe(outer);
}

}  // namespace
