// The whole game headless, as the program runs it: one frame in play at several board fills (with
// and without building the display list a window would draw, and recorded as every window's run
// is), one shot's process at several chain
// lengths, and one seeded game autoplayed from the menu to its end. Costs should grow linearly
// with blocks and chain steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game/game_script_commands.h"
#include "app/host/headless_host.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/display_list.h"
#include "engine/sound/audio_source.h"
#include "gameplay/board/board.h"
#include "gameplay/controller/gameplay_controller.h"
#include "replay/replay_recorder.h"
#include "support/game_scripts.h"
#include "ui/widgets/text_size_setting.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;

// A game over a data folder of its own, removed at the end.
class Game {
  public:
    explicit Game(uint64_t seed) : dir_(MakeDir()) {
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::Application::ResetQuitRequest();
        engine::Audio::SetResourceFolder(std::string(TWOFOLD_BINARY_DIR) + "/assets");
        engine::PlayerPrefs::Open((dir_ / "prefs.json").string());
        app::SceneSettings settings;
        settings.seed = seed;
        settings.assetDir = std::string(TWOFOLD_BINARY_DIR) + "/assets";
        host_ = std::make_unique<app::HeadlessHost>();
        app::BuildGameScene(host_->scene(), settings);
    }
    ~Game() {
        host_->Shutdown();
        host_.reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    app::HeadlessHost& host() { return *host_; }
    // Runs script lines; false (and the reason on the benchmark) when one fails.
    bool Play(const std::string& script, benchmark::State& state) {
        app::ScriptRunner runner(*host_);
        const app::ScriptResult r = runner.Run(script, "bench");
        if (!r.ok) state.SkipWithError(r.message.c_str());
        return r.ok;
    }
    Board* board() {
        auto* c = host_->scene().FindObjectOfType<GameplayController>(true);
        return c ? c->board.Get() : nullptr;
    }

  private:
    static fs::path MakeDir() {
        std::string pattern = (fs::temp_directory_path() / "twofold-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return fs::temp_directory_path() / "twofold-bench";
        return pattern;
    }
    fs::path dir_;
    std::unique_ptr<app::HeadlessHost> host_;
};

// `blocks` resting blocks, filled row by row from the bottom, no two neighbours alike.
std::string Fill(int blocks) {
    std::string script;
    for (int i = 0; i < blocks; ++i) {
        const int x = i % Board::boardX, y = i / Board::boardX;
        const int value = 1 << (2 + (x + 2 * y) % 5);
        script += "place " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(value) + "\n";
    }
    return script;
}

void GameFrame(benchmark::State& state, bool drawn, bool recorded = false) {
    Game game(1);
    if (!game.Play(
            std::string(test_support::kIntoPlay) + Fill(static_cast<int>(state.range(0))) + "until idle 5\n",
            state))
        return;
    replay::ReplayFile start;
    start.frameSeconds = app::Host::FrameSeconds();
    std::unique_ptr<replay::ReplayRecorder> recorder;
    if (recorded)
        recorder = std::make_unique<replay::ReplayRecorder>(game.host().scene(), game.host().events(), start);
    for (auto _ : state) {
        game.host().Step();
        if (drawn) benchmark::DoNotOptimize(engine::BuildDisplayList(game.host().scene()));
    }
    state.counters["blocks"] = static_cast<double>(state.range(0));
}

// A frame at rest in play, with N blocks on the board.
void BM_GameFrameAtBoardFill(benchmark::State& state) {
    GameFrame(state, false);
}
BENCHMARK(BM_GameFrameAtBoardFill)->DenseRange(0, 30, 10)->Unit(benchmark::kMicrosecond);

// The same frame and the display list a window would draw from it.
void BM_GameFrameAndDisplayListAtBoardFill(benchmark::State& state) {
    GameFrame(state, true);
}
BENCHMARK(BM_GameFrameAndDisplayListAtBoardFill)->DenseRange(0, 30, 10)->Unit(benchmark::kMicrosecond);

// The display list of the main menu (second argument 0) or of a game in play with 20 blocks (1) at
// the text size N %: a larger text looks for the free room around it as the list is built.
void BM_DisplayListAtTextSize(benchmark::State& state) {
    Game game(1);
    const std::string menu = "until screen Main 8\nwait 1\n";
    const std::string play = std::string(test_support::kIntoPlay) + Fill(20) + "until idle 5\n";
    if (!game.Play(state.range(1) == 0 ? menu : play, state)) return;
    TextSizeSetting::Set(static_cast<int>(state.range(0)));
    const engine::Scene& scene = game.host().scene();
    for (auto _ : state) benchmark::DoNotOptimize(engine::BuildDisplayList(scene));
    TextSizeSetting::ResetForTests();
}
BENCHMARK(BM_DisplayListAtTextSize)
    ->ArgsProduct({{100, 150}, {0, 1}})
    ->ArgNames({"percent", "inPlay"})
    ->Unit(benchmark::kMicrosecond);

// The frame at rest, recorded: its clock steps and the state's digest after it.
void BM_RecordedGameFrameAtBoardFill(benchmark::State& state) {
    GameFrame(state, false, true);
}
BENCHMARK(BM_RecordedGameFrameAtBoardFill)->DenseRange(0, 30, 10)->Unit(benchmark::kMicrosecond);

// One shot whose process chains N merges: column 0 holds 2^N .. 4, 2 from the bottom and a 2 lands
// on it; every merge doubles the block into the one below. The board is set up again, untimed,
// before each shot; the milestone popups are confirmed as a player would.
void BM_GameShotWithChainOf(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    Game game(1);
    if (!game.Play(test_support::kIntoPlay, state)) return;
    // A high block in the last column keeps the chain's results below the highest block.
    std::string setUp = "place 4 0 16384\n";
    for (int y = 0; y < steps; ++y)
        setUp += "place 0 " + std::to_string(y) + " " + std::to_string(1 << (steps - y)) + "\n";
    setUp += "queue 2\nuntil idle 5\n";
    for (auto _ : state) {
        state.PauseTiming();
        if (Board* board = game.board()) board->ClearBoard();
        if (!game.Play(setUp, state)) return;
        state.ResumeTiming();
        if (!game.Play("shoot 0\nautoplay idle 30\n", state)) return;
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_GameShotWithChainOf)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// One seeded game from the menu to its continue offer, shot by autoplay; game seconds played per
// second of the benchmark's clock.
void BM_WholeHeadlessGame(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        Game game(static_cast<uint64_t>(state.range(0)));
        if (!game.Play(std::string(test_support::kIntoPlay) + "autoplay state WaitGameOver 20000\n", state))
            return;
        gameSeconds += app::DumpGameState(game.host().scene())["time"].get<double>();
    }
    state.counters["gameSecondsPerSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeHeadlessGame)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
