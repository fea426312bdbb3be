// Whole games played headless through scenario scripts, checked through the state dump: the start
// picker and a merge chain, the milestone popups with their coins and the removal of low blocks,
// boosters paid with items or coins and their refusals, the end of a game, and a restart of the
// program in the middle of one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "data/user_statistics.h"
#include "engine/app/application.h"
#include "engine/canvas/graphic.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/io/save_health.h"
#include "engine/io/save_writer.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound/audio_backend.h"
#include "game_core/wallet.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/board/board.h"
#include "gameplay/playfield/background_changed.h"
#include "gameplay/playfield/background_datas.h"
#include "gameplay/queue/cell_queue_controller.h"
#include "gameplay/screens/ui_background.h"
#include "gameplay/screens/ui_main_menu.h"
#include "gameplay/screens/ui_target_block.h"
#include "meta/rating/review_manager.h"
#include "services/review/review_service.h"
#include "support/game_scripts.h"
#include "support/temp_dir.h"
#include "ui/manager/save_status_notice.h"
#include "ui/widgets/ui_switch.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class GameBehaviourTest : public ::testing::Test {
  protected:
    test_support::TempDir temp{"twofold-game"};
    fs::path dir = temp.path();
    std::unique_ptr<app::HeadlessHost> host;
    bool developerKeys = false;  // --dev

    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.string());
        engine::Application::ResetQuitRequest();
        engine::Audio::SetResourceFolder(std::string(TWOFOLD_BINARY_DIR) + "/assets");
        StartProgram();
    }
    void TearDown() override {
        StopProgram();
        SoundManager::ResetForTests();
    }

    void StartProgram(const std::string& assetDir = std::string(TWOFOLD_BINARY_DIR) + "/assets") {
        engine::PlayerPrefs::Open((dir / "prefs.json").string());
        host = std::make_unique<app::HeadlessHost>();
        app::SceneSettings settings;
        settings.seed = 11;
        settings.assetDir = assetDir;
        settings.developerKeys = developerKeys;
        engine::Input::SetDeveloperKeysEnabled(developerKeys);
        app::BuildGameScene(host->scene(), settings);
    }
    void StopProgram() {
        if (!host) return;
        host->Shutdown();
        host.reset();
        engine::PlayerPrefs::Close();
        engine::Input::SetDeveloperKeysEnabled(false);
    }

    // Runs script lines; a failing line fails the test with its message.
    void Play(const std::string& script) {
        app::ScriptRunner runner(*host);
        const app::ScriptResult r = runner.Run(script, "scenario");
        ASSERT_TRUE(r.ok) << r.message;
    }
    json Dump() { return app::DumpGameState(host->scene()); }

    // With the target popup of a new highest block shown: on to the new-range popup, confirm it,
    // and wait for the board to settle.
    void ConfirmTargetAndNewRange() {
        Play("press playButton\nuntil screen NewQueueBlock 3\nwait 0.3\npress OKButton\nuntil idle 5");
    }

    // From the launch of a program with a game saved to the target popup of that game.
    // (Below the first target it opens straight into play.)
    void OpenSavedGame() { Play("until screen Main 5\nwait 0.3\npress tapTopPlay\nuntil ingame Ready 3"); }
    // Closes the program, starts it again and opens the saved game; its state.
    json ReopenSavedGame() {
        StopProgram();
        StartProgram();
        OpenSavedGame();
        return Dump();
    }

    // From the launch to a fresh game started from the 2 block, ready for a shot.
    void StartFreshGame() { Play(test_support::kIntoPlayFromTwo); }

    // A first save point: a 2 shot onto a 2 beside a 4 chains into an 8 (score 12).
    void PlayFirstChain() { Play("place 0 0 4\nplace 1 0 2\nqueue 2\nshoot 1\nuntil idle 5"); }

    // From a fresh game, a save point with a board, then a fill that leaves one slot for a shot
    // that fills the top row: the continue offer shows.
    void PlayToTheContinueOffer() {
        Play("queue 4\nshoot 4\nuntil idle 5");
        Play(AlternatingFill({{4, 0}, {4, 6}}) + "queue 4\nshoot 4\nuntil screen WaitGameOver 5\nwait 0.3");
    }
    // On the continue offer: no thanks, confirmed, to the game-over screen.
    void DeclineTheOffer() {
        Play(
            "press nothanksButton\nuntil screen YesNo 2\nwait 0.3\npress yesButton\nuntil screen Gameover 3");
    }
    // After a restart of the program: Play on the main menu opens a fresh game's start picker.
    void ExpectAFreshGameAfterARestart() {
        StopProgram();
        StartProgram();
        Play("until screen Main 5\nwait 0.3\npress tapTopPlay\nuntil screen StartBlock 3");
        EXPECT_EQ(Count(Dump()["board"], ""), 35) << "a fresh board";
    }

    // Script lines filling the board with columns of alternating 16 and 8 (no two neighbours equal),
    // all but the slots in `skip`.
    static std::string AlternatingFill(std::initializer_list<std::pair<int, int>> skip) {
        std::string fill;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 7; ++y) {
                if (std::find(skip.begin(), skip.end(), std::pair{x, y}) != skip.end()) continue;
                fill += "place " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(((x + y) % 2) ? 8 : 16) + "\n";
            }
        return fill;
    }

    static bool HasToast(const json& d, const std::string& text) {
        for (const auto& t : d["screens"]["toasts"])
            if (t["text"] == text) return true;
        return false;
    }
    static int Count(const json& board, const std::string& label) {
        int n = 0;
        for (const auto& row : board)
            for (const auto& cell : row) n += cell == label ? 1 : 0;
        return n;
    }
};

TEST_F(GameBehaviourTest, FirstGameFromTheStartPickerToAMergeChain) {
    StartFreshGame();
    json d = Dump();
    EXPECT_EQ(d["gameState"], "Play");
    EXPECT_EQ(d["profile"]["BlockHight"], "2");
    EXPECT_EQ(d["queue"][0], "2") << "the first block dealt is the chosen start block";

    // A 2 shot onto a 2 beside a 4: two passes, combo 2.
    Play(R"(
        place 0 0 4
        place 1 0 2
        queue 2
        dump /dev/null
        shoot 1
        until idle 5
    )");
    d = Dump();
    EXPECT_EQ(d["board"][0][1], "8");
    EXPECT_EQ(d["board"][0][0], "");
    EXPECT_EQ(d["board"][1][1], "");
    EXPECT_EQ(d["score"], "12") << "4 from the first merge, 8 from the second";
    const json& sounds = d["sounds"];
    EXPECT_EQ(sounds[0], "Shoot");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "combo2"), sounds.end()) << sounds.dump();
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "Placement"), sounds.end());
    // Back to play saved the board and the score.
    EXPECT_TRUE(d["prefs"].contains("saveBoard"));
    EXPECT_EQ(d["profile"]["Score"], "12");
}

// The start picker charges when PLAY confirms a choice, and only for that choice; the choice shown
// when PLAY is pressed without a tap (the first) is the one the game starts from.
TEST_F(GameBehaviourTest, TheStartPickerChargesOnPlayForTheChoiceShown) {
    const struct {
        const char* name;
        const char* picks;
        int coins;
        const char* block;
    } cases[] = {
        {"no tap", "", 200, "2"},
        {"32 then 8", "press blockButton32\npress blockButton8\n", 200, "8"},
        {"32 by the keys, then 2",
         "key Left\nkey Left\nkey Left\nkey Left\nkey Return\nkey Down\nkey Return\npress blockButton2\n",
         200, "2"},
        {"32", "press blockButton32\n", 150, "32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StopProgram();
        fs::remove_all(dir);
        fs::create_directories(dir);
        StartProgram();
        Play(std::string(
                 "until screen Main 5\nwait 0.3\npress tapTopPlay\nuntil screen StartBlock 3\nwait 0.3\n") +
             c.picks + "press playButton\nuntil ingame Ready 3");
        const json d = Dump();
        EXPECT_EQ(d["profile"]["Coin"], c.coins);
        EXPECT_EQ(d["profile"]["BlockHight"], c.block);
        EXPECT_EQ(d["queue"][0], c.block) << "the first block dealt is the one shown chosen";
    }
}

// Autoplay confirms the target and new-range popups of a new highest block as a player would, so a
// long autoplay game reaches its end; the dump's hud holds what the HUD shows.
TEST_F(GameBehaviourTest, AutoplayConfirmsMilestonePopupsAndThePlayGoesOn) {
    StartFreshGame();
    Play(R"(
        place 0 0 1024
        queue 1024
        shoot 0
        autoplay state WaitGameOver 3000
        wait 2
    )");
    const json d = Dump();
    EXPECT_EQ(d["gameState"], "WaitGameOver");
    EXPECT_GE(d["profile"]["Coin"].get<int>(), 205) << "the range rose and paid its coins";
    EXPECT_EQ(d["hud"]["coins"], std::to_string(d["profile"]["Coin"].get<int>()));
    std::string shown = d["hud"]["score"];
    std::erase(shown, ',');
    EXPECT_EQ(shown, d["score"]);
}

// The rating sheet comes up over a game after minutes of play: autoplay closes it as a player
// would and plays on, instead of tapping the sheet until its timeout.
TEST_F(GameBehaviourTest, AutoplayClosesTheRatingSheetAndPlaysOn) {
    StartFreshGame();
    UserStatistics::SetLevel(3);
    ReviewManager::RatePassive();
    Play("wait 1");
    const services::ReviewService* sheet = services::ReviewService::Current();
    ASSERT_TRUE(sheet && sheet->sheetShown());
    Play("autoplay state WaitGameOver 3000");
    EXPECT_FALSE(sheet->sheetShown());
    EXPECT_EQ(Dump()["gameState"], "WaitGameOver");
}

TEST_F(GameBehaviourTest, ShotWithoutMergePlaysPlacementOnce) {
    StartFreshGame();
    Play(R"(
        queue 4
        dump /dev/null
        shoot 2
        until idle 5
    )");
    const json d = Dump();
    EXPECT_EQ(d["board"][0][2], "4");
    EXPECT_EQ(d["sounds"], json::array({"Shoot", "Placement"}));
    EXPECT_EQ(d["score"], "0");
}

TEST_F(GameBehaviourTest, NewHighestBlockShowsTargetThenRangePopupPaysCoinsAndClearsLowBlocks) {
    StartFreshGame();
    Play(R"(
        place 0 0 1024
        place 2 0 2
        place 4 0 2
        queue 1024
        shoot 0
        until screen NextBlock 5
        wait 0.3
    )");
    json d = Dump();
    EXPECT_EQ(d["highestBlock"], "2048");
    EXPECT_EQ(d["profile"]["Coin"], 205) << "5 coins for the rising range, saved at once";
    EXPECT_EQ(d["range"]["min"], "4");
    EXPECT_EQ(d["range"]["max"], "128");
    ConfirmTargetAndNewRange();
    d = Dump();
    EXPECT_EQ(Count(d["board"], "2"), 0) << "every 2 is removed once the new range is confirmed";
    EXPECT_EQ(d["board"][0][0], "2048");
    for (const auto& q : d["queue"]) EXPECT_NE(q, "2") << "queued 2s are renewed";
}

TEST_F(GameBehaviourTest, SmashIsPaidWithAnItemThenWithCoinsThenRefused) {
    StartFreshGame();
    Play(R"(
        place 0 0 8
        place 1 0 16
        place 2 0 32
        press smashButton
        until ingame SMASH 1
        tap-slot 0 0
        until idle 5
    )");
    json d = Dump();
    EXPECT_EQ(d["board"][0][0], "");
    EXPECT_EQ(d["profile"]["Smash"], 0) << "the owned item paid";
    EXPECT_EQ(d["profile"]["Coin"], 200);

    Play(R"(
        press smashButton
        until ingame SMASH 1
        tap-slot 1 0
        until idle 5
    )");
    d = Dump();
    EXPECT_EQ(d["board"][0][1], "");
    EXPECT_EQ(d["profile"]["Coin"], 100) << "no item left: the smash price";

    Play(R"(
        press smashButton
        until ingame SMASH 1
        tap-slot 2 0
        until idle 5
        press smashButton
        wait 0.1
    )");
    d = Dump();
    EXPECT_EQ(d["profile"]["Coin"], 0);
    EXPECT_TRUE(HasToast(d, "Not enough coins!")) << d["screens"].dump();
    EXPECT_EQ(d["gamePlayState"], "Ready");
}

// Once a smash or swap has its pick the booster is used: closing it while the blocks still move
// cancels nothing (it is paid for), a second pick takes no second block, and no shot overlaps it.
TEST_F(GameBehaviourTest, BoosterClosedAfterItsPickIsStillUsedAndPaid) {
    StartFreshGame();
    Play(R"(
        place 0 0 8
        place 1 0 16
        place 2 0 32
        place 3 0 64
        press smashButton
        until ingame SMASH 1
        tap-slot 0 0
        tap-slot 1 0
        press closeButton
        shoot 4
        until idle 5
    )");
    json d = Dump();
    EXPECT_EQ(d["board"][0][0], "");
    EXPECT_EQ(d["board"][0][1], "16") << "one block per smash";
    EXPECT_EQ(d["board"][0][4], "") << "no shot while the smash settles";
    EXPECT_EQ(d["profile"]["Smash"], 0) << "the smash was used, so it is paid";
    EXPECT_EQ(d["gamePlayState"], "Ready");

    Play(R"(
        wait 0.5
        press swapButton
        until ingame SWAP 1
        tap-slot 1 0
        tap-slot 3 0
        press closeButton
        shoot 4
        until idle 5
    )");
    d = Dump();
    EXPECT_EQ(d["board"][0][1], "64");
    EXPECT_EQ(d["board"][0][3], "16");
    EXPECT_EQ(d["board"][0][4], "") << "no shot while the swap moves";
    EXPECT_EQ(d["profile"]["Swap"], 0);
    EXPECT_EQ(d["gamePlayState"], "Ready");
}

// A smash whose fall makes a new highest block raises the range: the fall after the range popup
// settles in SMASH again, but the booster was used once and is paid once.
TEST_F(GameBehaviourTest, SmashThatRaisesTheRangeIsPaidOnce) {
    StartFreshGame();
    Play(R"(
        place 0 0 1024
        place 0 1 8
        place 0 2 1024
        place 2 0 2
        press smashButton
        until ingame SMASH 1
        tap-slot 0 1
        until screen NextBlock 5
        wait 0.3
    )");
    ConfirmTargetAndNewRange();
    const json d = Dump();
    EXPECT_EQ(d["board"][0][0], "2048");
    EXPECT_EQ(d["profile"]["Smash"], 0) << "the owned item paid";
    EXPECT_EQ(d["profile"]["Coin"], 205) << "5 coins for the range, nothing taken a second time";
    EXPECT_EQ(d["gamePlayState"], "Ready");
}

// A booster pressed while a shot is still resolving would be reported used by the shot's own
// settling, and paid for, without a pick: it is ignored.
TEST_F(GameBehaviourTest, BoosterPressedWhileAShotResolvesIsIgnoredAndUnpaid) {
    StartFreshGame();
    Play(R"(
        place 0 0 2
        place 1 0 8
        queue 2
        shoot 0
        press smashButton
        press swapButton
        until idle 5
    )");
    const json d = Dump();
    EXPECT_EQ(d["gamePlayState"], "Ready");
    EXPECT_EQ(d["profile"]["Smash"], 1);
    EXPECT_EQ(d["profile"]["Swap"], 1);
    EXPECT_EQ(d["profile"]["Coin"], 200);
    EXPECT_EQ(d["board"][0][0], "4");
    EXPECT_EQ(d["board"][0][1], "8");
}

// Block labels in scripts name the blocks the dump shows: "16K" is the 16384 block, so blocks made
// from a label merge with the board's own.
TEST_F(GameBehaviourTest, ScriptLabelsMakeTheBlocksOfThatLabel) {
    StartFreshGame();
    Play(R"(
        place 0 0 16384
        queue 16K
        shoot 1
        until screen NextBlock 5
    )");
    const json d = Dump();
    EXPECT_EQ(d["board"][0][0], "") << d["board"].dump();
    EXPECT_EQ(d["board"][0][1], "33K") << "the shot 16K merged with the 16384 block into 32768";
    EXPECT_EQ(d["profile"]["BestBlock"], d["profile"]["BlockHight"]) << "the merge raised the record";
    EXPECT_EQ(d["profile"]["BestBlock"], "33K");
    app::ScriptRunner runner(*host);
    EXPECT_FALSE(runner.Run("place 4 0 17K", "labels").ok) << "no block has that label";
}

TEST_F(GameBehaviourTest, SwapWithOneBlockIsRefused) {
    StartFreshGame();
    Play(R"(
        place 0 0 8
        press swapButton
        wait 0.1
    )");
    const json d = Dump();
    EXPECT_TRUE(HasToast(d, "Nothing to SWAP!")) << d["screens"].dump();
    EXPECT_EQ(d["gamePlayState"], "Ready");
    EXPECT_EQ(d["profile"]["Swap"], 1) << "a refused booster costs nothing";
}

TEST_F(GameBehaviourTest, FullBoardOffersToContinueThenTheConfirmedEndCountsTheScoreAndRestarts) {
    StartFreshGame();
    // One slot short of the top in column 4.
    Play(AlternatingFill({{4, 6}}) + R"(
        queue 4
        shoot 4
        until screen WaitGameOver 5
        wait 0.3
    )");
    json d = Dump();
    EXPECT_EQ(d["gameState"], "WaitGameOver");

    // Declining asks first; "no" keeps the popup and the board.
    Play(R"(
        press nothanksButton
        until screen YesNo 2
        wait 0.3
    )");
    d = Dump();
    ASSERT_TRUE(d.contains("dialog"));
    EXPECT_EQ(d["dialog"]["title"], "ARE YOU SURE?");
    EXPECT_EQ(d["dialog"]["message"], "This will reset your current game and score to zero!");
    Play(R"(
        press noButton
        until screen WaitGameOver 2
        wait 0.3
    )");
    EXPECT_EQ(Dump()["gameState"], "WaitGameOver");
    DataManager::playerStatistics()->RaiseBestBlock(BigNumber(1024, 0));  // an earlier game's record

    Play(R"(
        press nothanksButton
        until screen YesNo 2
        wait 0.3
        press yesButton
        until screen Gameover 3
        wait 0.3
        wait 2.5
    )");
    d = Dump();
    EXPECT_EQ(d["gameState"], "GameOver");
    EXPECT_EQ(d["profile"]["BlockHight"], "0") << "losing resets the highest block";
    EXPECT_EQ(d["profile"]["BestBlock"], "1024") << "the record outlives the game";
    EXPECT_EQ(d["profile"]["Score"], "0");
    EXPECT_NE(std::find(d["sounds"].begin(), d["sounds"].end(), "GameOver"), d["sounds"].end());
    EXPECT_NE(std::find(d["buttons"].begin(), d["buttons"].end(), "playButton"), d["buttons"].end())
        << "the play button shows after the count-up";

    Play(R"(
        press playButton
        until screen StartBlock 3
        wait 0.3
    )");
    d = Dump();
    EXPECT_EQ(d["gameState"], "GameReady");
    EXPECT_EQ(Count(d["board"], ""), 35) << "a fresh board";
}

TEST_F(GameBehaviourTest, RestartOfTheProgramMidGameRestoresBoardAndScore) {
    StartFreshGame();
    PlayFirstChain();
    Play(R"(
        place 3 0 64
        queue 8
        shoot 4
        until idle 5
    )");
    const json before = Dump();
    ASSERT_EQ(before["score"], "12");
    StopProgram();

    StartProgram();
    OpenSavedGame();
    const json after = Dump();
    const json& stack = after["screens"]["stack"];
    EXPECT_EQ(std::find(stack.begin(), stack.end(), "NextBlock"), stack.end())
        << "no target popup below a target";
    EXPECT_EQ(after["board"], before["board"]);
    EXPECT_EQ(after["score"], "12");
    EXPECT_EQ(after["highestBlock"], before["highestBlock"]);
    EXPECT_EQ(after["queue"], before["queue"]) << "the blocks the player saw come next";

    // Closed again before the first shot of the restored game: the game is still there.
    const json again = ReopenSavedGame();
    EXPECT_EQ(again["board"], before["board"]);
    EXPECT_EQ(again["score"], "12");
    EXPECT_EQ(again["queue"], before["queue"]);
}

// A board saved without its queue (by an older game) or with a queue that cannot be read still
// comes back, with a queue dealt anew.
TEST_F(GameBehaviourTest, ABoardWithoutAReadableQueueStillLoads) {
    const struct {
        const char* name;
        std::optional<std::string> queue;  // none: the key is missing
    } cases[] = {
        {"saved before the queue was stored", std::nullopt},
        {"not the saved form", "{\"Items\":[{\"Value\":"},
        {"a value that is no block", R"({"Items":[{"Value":3,"exponent":0},{"Value":2,"exponent":0}]})"},
        {"one block short", R"({"Items":[{"Value":2,"exponent":0}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartFreshGame();
        PlayFirstChain();
        const json before = Dump();
        ASSERT_TRUE(before["prefs"].contains("saveQueue"));
        StopProgram();
        engine::PlayerPrefs::Open((dir / "prefs.json").string());
        if (c.queue)
            engine::PlayerPrefs::SetString(Board::queueDataKey, *c.queue);
        else
            engine::PlayerPrefs::DeleteKey(Board::queueDataKey);
        engine::PlayerPrefs::Close();

        StartProgram();
        OpenSavedGame();
        const json d = Dump();
        EXPECT_EQ(d["board"], before["board"]);
        EXPECT_EQ(d["queue"].size(), 2u);
        StopProgram();
        fs::remove_all(dir);
        fs::create_directories(dir);
        StartProgram();
    }
}

// A restored game whose highest block reached a target opens on the target popup, its tile the next
// target's value in that value's colour.
TEST_F(GameBehaviourTest, ARestoredGamePastATargetOpensOnTheNextTarget) {
    StartFreshGame();
    Play(R"(
        place 0 0 256
        queue 256
        shoot 0
        until screen NextBlock 5
        wait 0.3
        press playButton
        until idle 5
    )");
    ASSERT_EQ(Dump()["profile"]["BlockHight"], "512");
    StopProgram();
    StartProgram();
    Play("until screen Main 5\nwait 0.3\npress tapTopPlay\nuntil screen NextBlock 3\nwait 0.3");
    auto* target = host->scene().FindObjectOfType<UITargetBlock>(true);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->targetText->text, "1024");
    EXPECT_EQ(target->blockImage->color,
              CellColorConfigs::Active().GetColor(BigNumber(1024, 0).compressed()));
    Play("press playButton\nuntil ingame Ready 3");
}

// Closing the program in the middle of a shot keeps the game of the last settled board: a save
// taken mid-merge would hold blocks in the air and merges never made.
TEST_F(GameBehaviourTest, ClosingDuringAShotKeepsTheLastSettledBoard) {
    StartFreshGame();
    PlayFirstChain();
    const json settled = Dump();
    ASSERT_EQ(settled["score"], "12");
    Play(R"(
        place 2 0 16
        place 2 1 32
        place 3 0 8
        queue 8
        shoot 3
        wait 0.3
        focus lost
    )");
    ASSERT_EQ(Dump()["gamePlayState"], "MatchProcess");
    const json after = ReopenSavedGame();
    EXPECT_EQ(after["board"], settled["board"]);
    EXPECT_EQ(after["score"], "12");
}

// A lost game is over for good: closing the program on the game-over screen and starting again
// begins a new game, not the board from before the losing shot.
TEST_F(GameBehaviourTest, ALostGameDoesNotComeBackAfterARestart) {
    StartFreshGame();
    PlayToTheContinueOffer();
    DeclineTheOffer();
    ExpectAFreshGameAfterARestart();
}

// Closing the program on the continue offer brings the offer back on the full board, never the
// board from before the losing shot with a free slot.
TEST_F(GameBehaviourTest, QuittingOnTheContinueOfferBringsTheOfferBackOnTheFullBoard) {
    StartFreshGame();
    PlayToTheContinueOffer();
    const json lost = Dump();
    ASSERT_EQ(Count(lost["board"], ""), 0);
    StopProgram();

    StartProgram();
    Play("until screen Main 5\nwait 0.3\npress tapTopPlay\nuntil screen WaitGameOver 3\nwait 0.3");
    json d = Dump();
    EXPECT_EQ(d["gameState"], "WaitGameOver");
    EXPECT_EQ(d["board"], lost["board"]);
    EXPECT_EQ(d["score"], lost["score"]);

    // Declining still ends the game for good.
    DeclineTheOffer();
    ExpectAFreshGameAfterARestart();
}

// A damaged profile is kept aside and replaced by a fresh one: the player is told once where it
// was kept, and the unfinished board of the lost profile does not come back with the fresh one.
TEST_F(GameBehaviourTest, ADamagedProfileIsToldOnceAndItsBoardDoesNotComeBack) {
    StartFreshGame();
    PlayFirstChain();  // a saved board and score
    ASSERT_TRUE(Dump()["prefs"].contains("saveBoard"));
    StopProgram();
    {
        std::ofstream damaged(dir / "db1.db", std::ios::binary | std::ios::trunc);
        damaged << "not a save file";
    }

    StartProgram();
    Play("until screen Main 5\nwait 0.3");
    json d = Dump();
    bool told = false;
    for (const auto& toast : d["screens"]["toasts"]) {
        const std::string text = toast["text"];
        told = told || (text.find("could not be read") != std::string::npos &&
                        text.find("db1.db.corrupt-") != std::string::npos);
    }
    EXPECT_TRUE(told) << d["screens"]["toasts"].dump();
    EXPECT_FALSE(d["prefs"].contains("saveBoard"));
    Play("press tapTopPlay\nuntil screen StartBlock 3");
    EXPECT_EQ(Count(Dump()["board"], ""), 35) << "a fresh game";

    // Told once: the next start finds the fresh profile and says nothing.
    StopProgram();
    StartProgram();
    Play("until screen Main 5\nwait 0.3");
    EXPECT_TRUE(Dump()["screens"]["toasts"].empty());
}

// A broken install without the profile's field list: the game runs on, but the saved profile is
// neither read nor rewritten with only the few fields changed since start-up.
TEST_F(GameBehaviourTest, ABrokenProfileAssetLeavesTheSavedProfileAlone) {
    StartFreshGame();
    Play("place 0 0 8\npress smashButton\nuntil ingame SMASH 1\ntap-slot 0 0\nuntil idle 5");
    ASSERT_EQ(Dump()["profile"]["Smash"], 0);
    StopProgram();

    const fs::path broken = dir / "broken-assets";
    fs::create_directories(broken);
    fs::copy(fs::path(TWOFOLD_BINARY_DIR) / "assets" / "config", broken / "config",
             fs::copy_options::recursive);
    std::ofstream(broken / "config" / "profile.json", std::ios::trunc) << "{";
    StartProgram(broken.string());
    Play(R"(
        until screen Main 5
        wait 0.3
        press tapTopPlay
        until screen StartBlock 3
        wait 0.3
        press playButton
        until ingame Ready 3
        shoot 0
        until idle 5
        focus lost
    )");
    StopProgram();

    StartProgram();
    Play("until screen Main 5");
    const json profile = Dump()["profile"];
    EXPECT_EQ(profile["Smash"], 0);
    EXPECT_EQ(profile["Swap"], 1);
    EXPECT_EQ(profile["Coin"], 200);
}

// While a smash or swap waits for its pick the queue is put away; it is back for the next shot.
TEST_F(GameBehaviourTest, QueueIsHiddenDuringABoosterPick) {
    StartFreshGame();
    auto* queue = host->scene().FindObjectOfType<CellQueueController>(true);
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(queue->gameObject()->activeSelf());
    Play("place 0 0 8\nplace 1 0 16\npress swapButton\nuntil ingame SWAP 1");
    EXPECT_FALSE(queue->gameObject()->activeSelf());
    Play("press closeButton\nuntil ingame Ready 1");
    EXPECT_TRUE(queue->gameObject()->activeSelf());
}

// Closing the window right after the sound switch is turned off keeps it (both volumes off): the
// volumes are stored when they change, not only when the application loses focus.
TEST_F(GameBehaviourTest, MuteIsKeptWhenTheProgramIsClosedWithoutLosingFocus) {
    Play(R"(
        until screen Main 5
        wait 0.3
        press settingButton
        until screen Setting 3
        wait 0.3
        press btn_sound
        wait 0.1
    )");
    ASSERT_EQ(SoundManager::soundVolume(), 0.0f);
    EXPECT_EQ(Dump()["prefs"]["sound-state-"], 0.0) << "stored at the end of the frame of the change";
    EXPECT_EQ(Dump()["prefs"]["music-state-"], 0.0);
    StopProgram();
    SoundManager::ResetForTests();

    StartProgram();
    Play("until screen Main 5");
    EXPECT_EQ(SoundManager::soundVolume(), 0.0f);
    EXPECT_EQ(SoundManager::musicVolume(), 0.0f);
}

// The replay switch is a developer's tool: the settings popup shows it with --dev only.
TEST_F(GameBehaviourTest, TheReplaySwitchShowsWithTheDeveloperOptionOnly) {
    for (const bool dev : {false, true}) {
        StopProgram();
        developerKeys = dev;
        StartProgram();
        Play("until screen Main 5\nwait 0.3\npress settingButton\nuntil screen Setting 3\nwait 0.3");
        const json buttons = Dump()["buttons"];
        EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "btn_replays") != buttons.end(), dev) << dev;
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), "btn_colorblind"), buttons.end()) << dev;
    }
}

// The settings popup's music switch: off at once, kept when focus is lost, and shown off after
// the next start.
TEST_F(GameBehaviourTest, MusicMutedInTheSettingsStaysMutedAfterARestart) {
    auto musicSwitch = [this] {
        engine::GameObject* go = host->scene().FindByName("btn_music", true);
        auto* s = go ? go->GetComponent<Kelvor::UI::UISwitch>() : nullptr;
        return s ? (s->IsOn() ? "on" : "off") : "no switch";
    };
    Play(R"(
        until screen Main 5
        wait 0.3
        press settingButton
        until screen Setting 3
        wait 0.3
        press btn_music
    )");
    EXPECT_EQ(SoundManager::musicVolume(), 0.0f);
    EXPECT_EQ(SoundManager::soundVolume(), 1.0f);
    EXPECT_STREQ(musicSwitch(), "off");
    Play("focus lost\npress closeButton\nwait 0.5");
    EXPECT_EQ(Dump()["prefs"]["music-state-"], 0.0);
    StopProgram();
    SoundManager::ResetForTests();

    StartProgram();
    Play("until screen Main 5\nwait 0.3\npress settingButton\nuntil screen Setting 3");
    EXPECT_EQ(SoundManager::musicVolume(), 0.0f);
    EXPECT_STREQ(musicSwitch(), "off");
    Play("press btn_music");
    EXPECT_EQ(SoundManager::musicVolume(), 1.0f);
    EXPECT_STREQ(musicSwitch(), "on");
}

// The theme picker: a pick changes the scene's background and the menu's backdrop at once, is
// saved, and is still the background after a restart, marked in the picker.
TEST_F(GameBehaviourTest, ThemeChosenInThePickerIsKeptAfterARestart) {
    auto shown = [this] {
        engine::GameObject* bg = host->scene().FindByName("Background", true);
        return bg ? bg->GetComponent<engine::SpriteRenderer>()->sprite : std::string("no background");
    };
    auto marked = [this] {
        engine::GameObject* marker = host->scene().FindByName("currentTheme", true);
        if (!marker || !marker->activeInHierarchy()) return std::string("nothing");
        auto* item =
            marker->transform()->parent()->gameObject()->GetComponent<Kelvor::UI::UIBackgroundItem>();
        return item ? item->id : std::string("not an entry");
    };
    Play("until screen Main 5\nwait 0.3");
    EXPECT_EQ(shown(), "background/bg_default");
    Play("press themesButton\nuntil screen Themes 3\nwait 0.3");
    EXPECT_EQ(marked(), "bg_default");
    Play("press themebg_sunset");
    EXPECT_EQ(shown(), "background/bg_sunset");
    Play("press themebg_ocean");
    EXPECT_EQ(shown(), "background/bg_ocean");
    EXPECT_EQ(marked(), "bg_ocean");
    EXPECT_EQ(Dump()["profile"]["currentBG"], "bg_ocean") << "saved at once";
    StopProgram();

    StartProgram();
    Play("until screen Main 5\nwait 0.3");
    EXPECT_EQ(shown(), "background/bg_ocean");
    auto* menu = host->scene().FindObjectOfType<Kelvor::UI::UIMainMenu>(true);
    ASSERT_NE(menu, nullptr);
    auto* backdrop = menu->gameObject()->GetComponentInChildren<BackgroundChanged>(true);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->GetComponent<engine::Image>()->sprite, "background/bg_ocean");
    Play("press themesButton\nuntil screen Themes 3\nwait 0.3");
    EXPECT_EQ(marked(), "bg_ocean");
}

// A locked theme stays out of reach until it is unlocked; a saved id that is no theme (an old or
// edited profile) shows the first theme and marks it.
TEST_F(GameBehaviourTest, LockedAndUnknownThemes) {
    Play("until screen Main 5\nwait 0.3\npress themesButton\nuntil screen Themes 3\nwait 0.3");
    Play("press themebg_night");
    EXPECT_EQ(Dump()["profile"]["currentBG"], "bg_default");
    BackgroundDatas::Unlock("bg_night");
    Play("press themebg_night");
    EXPECT_EQ(Dump()["profile"]["currentBG"], "bg_night");

    DataManager::ChangeBackground("bg_gone");
    engine::GameObject* bg = host->scene().FindByName("Background", true);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetComponent<engine::SpriteRenderer>()->sprite, "background/bg_default");
    engine::GameObject* marker = host->scene().FindByName("currentTheme", true);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform()->parent()->gameObject()->GetComponent<Kelvor::UI::UIBackgroundItem>()->id,
              "bg_default");
}

}  // namespace

// The developer key T (with --dev) feeds invented blocks to the game in progress; on the main menu
// there is no game, and it must not add their points to a score of 0 and save that as the best.
TEST_F(GameBehaviourTest, DeveloperKeyTActsOnlyInsideAGame) {
    StopProgram();
    developerKeys = true;
    StartProgram();
    Play("until screen Main 5\nwait 0.3");
    Kelvor::Data::DataSave* profile = DataManager::playerStatistics();
    ASSERT_NE(profile, nullptr);
    profile->SetAndSave<BigNumber>(PlayerStatisticsIds::HISCORE, BigNumber(3.186344, 6));
    Play("key T\nwait 0.5");
    json d = Dump();
    EXPECT_EQ(d["profile"]["HiScore"], "3M") << d["profile"].dump();
    EXPECT_EQ(d["gameState"], "MainMenu");

    StartFreshGame();
    const json before = Dump();
    Play("key T\nwait 0.5");
    d = Dump();
    EXPECT_NE(d["score"], before["score"]) << "inside a game the key still feeds its blocks";
    EXPECT_EQ(d["profile"]["HiScore"], "3M");
}

// With the data folder gone (as good as a full disk) every save fails: the player is told once, not
// per save, and told again once saving works.
TEST_F(GameBehaviourTest, FailingSavesTellThePlayerOnceAndAgainWhenSavingWorks) {
    using Kelvor::UI::SaveStatusNotice;
    double now = 0;
    engine::SaveWriter::SetClockForTests([&] { return now; });
    Play("until screen Main 5\nwait 0.3");
    engine::SaveHealth::ResetForTests();
    engine::SaveWriter::ResetForTests();  // no back-off left by an earlier test
    auto count = [](const json& d, const std::string& text) {
        int n = 0;
        for (const auto& t : d["screens"]["toasts"]) n += t["text"] == text ? 1 : 0;
        return n;
    };
    fs::remove_all(dir);
    for (int i = 0; i < 20; ++i) {
        Wallet::Player().Earn(1, "a test");
        engine::PlayerPrefs::SetInt("probe", i);
        Play("wait 0.05");
    }
    json d = Dump();
    EXPECT_EQ(count(d, SaveStatusNotice::kFailingText), 1) << d["screens"].dump();
    EXPECT_EQ(d["profile"]["Coin"], 220);  // the game goes on; memory holds the truth
    Play("wait 5");

    fs::create_directories(dir);
    now += 60;  // past the stored preferences' back-off
    Wallet::Player().Earn(1, "a test");
    Play("wait 0.1");
    d = Dump();
    EXPECT_EQ(count(d, SaveStatusNotice::kWorkingText), 1) << d["screens"].dump();
    EXPECT_EQ(count(d, SaveStatusNotice::kFailingText), 0) << d["screens"].dump();
    EXPECT_TRUE(fs::exists(dir / "db1.db"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json"));
    engine::SaveWriter::SetClockForTests({});
}
