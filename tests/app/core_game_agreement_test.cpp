// A whole seeded game played on the scene-free Game, as the simulator plays it, gives the scripted
// headless game of the same seed and columns shot after shot: the same board, queue, score, coins
// and highest block, through merge chains, milestone popups, the clearing of low blocks and the end
// of the game; also when both read a changed config/block_draw.json.
#include <gtest/gtest.h>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_backend.h"
#include "flow/game/game_manager.h"
#include "game_core/game.h"
#include "game_core/queue/block_draw_rules.h"
#include "gameplay/board/board.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/queue/cell_queue_controller.h"
#include "gameplay/simulation/batch.h"
#include "gameplay/simulation/bot.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "support/game_scripts.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;

// What the core game showed after one shot.
struct CoreShot {
    // Index of the column the bot chose; the scene run later shoots into the same one with a
    // scripted "shoot" command.
    int column = 0;
    // The slot at x, y sits at index y * boardX + x, the order in which PlayOnTheCore fills it and
    // the test reads it back.
    std::vector<BigNumber> board;  // row-major, zero for empty
    std::vector<BigNumber> queue;
    BigNumber score, highBlock;
    int coins = 0;  // earned since the game began
    // The first two tell whether this very shot raised that popup, the last whether it ended the
    // game; the scripted run picks its waits and button presses by them.
    bool target = false, range = false, over = false;
};

// A whole game on Game alone, on a resolving clock: no scene object exists meanwhile.
std::vector<CoreShot> PlayOnTheCore(const std::string& botName, uint64_t seed, int maxShots,
                                    const BlockDrawRules& rules) {
    EXPECT_EQ(engine::Scene::Active(), nullptr);
    std::vector<CoreShot> out;
    ResolvingClock clock;
    Game game(clock, rules);
    StartSimulatedGame(game, seed);
    std::unique_ptr<Bot> bot = Bot::Make(botName, seed);
    // Three things end the game here: a phase other than Ready, the cap on shots, or a bot that
    // finds no column to choose.
    while (game.phase() == GamePhase::Ready && static_cast<int>(out.size()) < maxShots) {
        CoreShot s;
        const std::optional<Column> column = bot->Choose(game);
        if (!column) break;
        s.column = column->index();
        // A copy from before the shot, since the popup counts run over the whole game: a count
        // going from 2 to 3 marks this shot as one that raised the popup.
        const GameCounts before = game.counts();
        EXPECT_EQ(PlaySimulatedShot(game, clock, *column), GameResult::Done);
        for (int y = 0; y < BoardModel::boardY; ++y)
            for (int x = 0; x < BoardModel::boardX; ++x) s.board.push_back(game.board().ValueAt(x, y));
        s.queue.assign(game.queue().begin(), game.queue().end());
        s.score = game.score();
        s.highBlock = game.highBlock();
        // The running total, not this shot's gain, so the test compares it with the whole change
        // of the player's coins since the start.
        s.coins = game.counts().coinsEarned;
        s.target = game.counts().targetPopups > before.targetPopups;
        s.range = game.counts().rangePopups > before.rangePopups;
        s.over = game.phase() == GamePhase::GameOver;
        out.push_back(s);
    }
    return out;
}

// One parameter set: the bot's name goes to Bot::Make and into the test's name, and the seed feeds
// the core game, its bot and the scene alike.
struct AgreementCase {
    const char* bot;
    uint64_t seed;
    bool changedRules;  // both play by an edited block_draw.json
};

// Keeps both sides on one asset folder: Rules() loads the core's rules from assetDir and
// StartGame() hands the same folder to the scene. UseChangedRules() therefore has to run before
// either of them.
class CoreGameAgreementTest : public ::testing::TestWithParam<AgreementCase> {
  protected:
    fs::path dir;
    std::string assetDir = std::string(TWOFOLD_BINARY_DIR) + "/assets";
    std::unique_ptr<app::HeadlessHost> host;

    void SetUp() override {
        // The process id too: other test runs on the machine use the same seeds at the same time.
        dir = fs::temp_directory_path() /
              ("twofold-agreement-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().seed) +
               (GetParam().changedRules ? "-changed" : ""));
        // A folder left by an earlier run whose process id has come round again would bring its
        // old preferences into this game.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        engine::Application::ResetQuitRequest();
        engine::Audio::SetResourceFolder(std::string(TWOFOLD_BINARY_DIR) + "/assets");
    }
    void TearDown() override {
        // The host is still null when the test stopped before StartGame, for instance because the
        // core game gave no shots.
        if (host) host->Shutdown();
        host.reset();
        engine::PlayerPrefs::Close();
        SoundManager::ResetForTests();
        fs::remove_all(dir);
    }
    // An asset folder whose media are the build's and whose range rises early (above 64, then
    // above 512), pays 9 coins, shows the target popup above 64 and deals a heavier 2.
    void UseChangedRules() {
        const fs::path built = assetDir;
        const fs::path changed = dir / "assets";
        fs::create_directories(changed / "config");
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.is_directory() && entry.path().filename() != "config")
                fs::create_directory_symlink(entry.path(), changed / entry.path().filename());
        // Copied rather than linked like the media folders, because block_draw.json is rewritten
        // below and writing through a link would change the build's own assets.
        for (const auto& entry : fs::directory_iterator(built / "config"))
            fs::copy_file(entry.path(), changed / "config" / entry.path().filename());
        // The temporary stream closes at the end of this statement, before the same file is opened
        // again for writing.
        nlohmann::json draw = nlohmann::json::parse(std::ifstream(changed / "config" / "block_draw.json"));
        draw["range"]["firstFactor"] = 32;
        draw["table"]["weights"][5] = 9;
        draw["milestones"]["targetAbove"] = 64;
        draw["milestones"]["rangeCoins"] = 9;
        std::ofstream(changed / "config" / "block_draw.json") << draw.dump();
        // Switched last, as the copying above reads from the old folder; from here on Rules() and
        // StartGame() use the edited one.
        assetDir = changed.string();
    }
    // A failed load marks the test as failed but still returns the default rules, so the caller
    // always gets a usable value.
    BlockDrawRules Rules() const {
        std::string error;
        const std::optional<BlockDrawRules> rules =
            BlockDrawRules::LoadFromConfigDir(assetDir + "/config", &error);
        EXPECT_TRUE(rules.has_value()) << error;
        return rules.value_or(BlockDrawRules::Default());
    }
    void StartGame(uint64_t seed) {
        engine::PlayerPrefs::Open((dir / "prefs.json").string());
        host = std::make_unique<app::HeadlessHost>();
        app::SceneSettings settings;
        settings.seed = seed;
        settings.assetDir = assetDir;
        // No ads: an interstitial at a range rise would cover the popups the bots confirm, and
        // the simulator plays the rules alone.
        nlohmann::json ads = nlohmann::json::parse(std::ifstream(settings.assetDir + "/config/ads.json"));
        ads["fillRate"] = 0;
        settings.adsConfig = (dir / "ads.json").string();
        // The unnamed stream is closed by the end of this statement, so the file is complete
        // before the scene is built from these settings.
        std::ofstream(settings.adsConfig) << ads.dump();
        app::BuildGameScene(host->scene(), settings);
        Play(test_support::kIntoPlayFromTwo);
    }
    // The player's whole balance, or 0 without a profile; the test subtracts the balance at the
    // start to get what the game earned.
    static int Coins() {
        int32_t coins = 0;
        if (PlayerStatistics* profile = DataManager::playerStatistics())
            profile->Get<int32_t>(PlayerStatisticsIds::COIN, coins);
        return coins;
    }
    // A failed ASSERT leaves only this function, so a caller that must not go on has to check
    // HasFatalFailure() itself.
    void Play(const std::string& script) {
        app::ScriptRunner runner(*host);
        const app::ScriptResult r = runner.Run(script, "agreement");
        ASSERT_TRUE(r.ok) << r.message;
    }
};

// Plays the whole game on the core first, then repeats its columns one by one in the scene and
// compares the full state after each shot, so a difference shows at the first shot that causes it.
TEST_P(CoreGameAgreementTest, SameSeedAndColumnsGiveTheSameGame) {
    const auto [botName, seed, changedRules] = GetParam();
    if (changedRules) UseChangedRules();
    const BlockDrawRules rules = Rules();
    // Guards the cases themselves: an edit that changed nothing in the loaded rules would make the
    // changed case a mere repeat of the plain one.
    EXPECT_EQ(rules == BlockDrawRules::Default(), !changedRules);
    const std::vector<CoreShot> shots = PlayOnTheCore(botName, seed, 1000, rules);
    ASSERT_FALSE(shots.empty());
    StartGame(seed);
    ASSERT_NO_FATAL_FAILURE();
    const int startCoins = Coins();
    int ranges = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        const CoreShot& s = shots[i];
        SCOPED_TRACE("shot " + std::to_string(i + 1) + " into column " + std::to_string(s.column));
        Play("shoot " + std::to_string(s.column));
        // The last shot leads to the game over state, so it is waited for by that state and not by
        // idle.
        if (s.over) {
            Play("until state WaitGameOver 10");
        } else {
            // A shot that raised both popups has them confirmed in this order, the target's before
            // the range's, and only then is the board awaited at rest.
            if (s.target) Play("until screen NextBlock 10\nwait 0.3\npress playButton");
            if (s.range) Play("until screen NewQueueBlock 10\nwait 0.3\npress OKButton");
            Play("until idle 10");
        }
        ASSERT_FALSE(HasFatalFailure());
        ranges += s.range;
        GameplayController* game = GameplayController::Instance();
        ASSERT_NE(game, nullptr);
        for (int y = 0; y < Board::boardY; ++y)
            for (int x = 0; x < Board::boardX; ++x) {
                // An empty slot has no cell in the scene but a zero in the core's record, so a
                // missing cell is read as zero before comparing.
                CellPtr c = game->board->GetCell(x, y);
                const BigNumber v = c ? c->value() : BigNumber::zero;
                ASSERT_EQ(static_cast<double>(v), static_cast<double>(s.board[y * Board::boardX + x]))
                    << "slot " << x << "," << y;
            }
        const auto& queue = game->queueController->preShootCells;
        // Checked first so that the loop below never indexes past the end of the core's queue.
        ASSERT_EQ(queue.size(), s.queue.size());
        for (size_t q = 0; q < queue.size(); ++q)
            ASSERT_EQ(static_cast<double>(queue[q]->value()), static_cast<double>(s.queue[q]))
                << "queue " << q;
        ASSERT_EQ(static_cast<double>(game->_statistics->score()), static_cast<double>(s.score));
        ASSERT_EQ(static_cast<double>(game->_statistics->HiBlockValue()), static_cast<double>(s.highBlock));
        // With 100 coins at the start and 112 now, the core must have recorded 12 by this shot.
        ASSERT_EQ(Coins() - startCoins, s.coins);
    }
    // Fails when the core game stopped at the 1000 shot cap or for want of a column, as the end of
    // the game would then go uncompared.
    EXPECT_TRUE(shots.back().over) << "played to the end";
    // Without a range rise the two games could agree while the clearing of low blocks was never
    // exercised.
    if (std::string(botName) == "greedy") {
        EXPECT_GT(ranges, 0) << "seed 93 reaches a new range (a 2048) and clears its low blocks";
    }
    if (changedRules) {
        EXPECT_GT(ranges, 0) << "the early range rises came and cleared low blocks";
    }
}

INSTANTIATE_TEST_SUITE_P(Bots, CoreGameAgreementTest,
                         ::testing::Values(AgreementCase{"random", 11, false},
                                           AgreementCase{"greedy", 93, false},
                                           AgreementCase{"random", 11, true}),
                         [](const auto& p) {
                             // The suffix keeps the names unique, as googletest requires: "random"
                             // appears twice with seed 11, giving "random" and
                             // "randomChangedRules".
                             return std::string(p.param.bot) + (p.param.changedRules ? "ChangedRules" : "");
                         });

}  // namespace
