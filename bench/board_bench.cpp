// Random shots resolved headless: with the rules' timers on the virtual clock (the running board
// with its views), and on the board model alone resolved at once. How many whole shot processes
// (move, merges, falls, chains) the CPU resolves per second.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/scene.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/clock.h"
#include "game_core/board/board_model.h"
#include "game_core/queue/block_generator.h"
#include "gameplay/board/board.h"
#include "gameplay/effects/fx_manager.h"
#include "pool/pool_manager.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace engine;

// One iteration is one shot. The columns whose top accepts the drawn value are listed, one is
// picked at random, and frames then run until the board reports its process done. When no shot is
// possible, the iteration goes to setting up a fresh board instead.
void BM_RandomShotsOnTheVirtualClock(benchmark::State& state) {
    VirtualClock clock;
    Scene scene(clock);
    PlayerPrefs::Close();
    GameObject::Create("PoolManager")->AddComponent<Kelvor::Extensions::PoolManager>();
    GameObject::Create("FxManager")->AddComponent<FxManager>();
    Board* board = GameObject::Create("Board")->AddComponent<Board>();
    board->Init(1.0f);
    board->playSound = [](const std::string&) {};
    int done = 0;
    // The handler only counts, and the shot loop below waits for this count to change.
    board->ProcessDone.Add([&] { ++done; });
    board->CreateBoard();
    BlockGenerator generator;
    BigNumber min, max;
    generator.CalculateRateValue(BigNumber(2.0, 0), min, max);
    // Fixed seeds, so repeated runs start from the same random sequences.
    BlockRandom::SetSeed(1);
    std::mt19937 rng(2);
    // Seconds per frame: an argument of 60 gives about 0.0167 and 20 gives 0.05. Zero or less
    // falls back to 1/60, which avoids a division by zero.
    const double dt =
        static_cast<double>(state.range(0)) > 0 ? 1.0 / static_cast<double>(state.range(0)) : 1.0 / 60;
    int64_t shots = 0, frames = 0;
    for (auto _ : state) {
        const BigNumber value = generator.RandomByRate();
        int columns[Board::boardX], n = 0;
        for (int x = 0; x < Board::boardX; ++x)
            if (board->CheckTopMatchValue(twofold::Column(x), value)) columns[n++] = x;
        // This check must come before the column is picked, since with n at 0 the remainder below
        // would divide by zero. The reset passes are iterations but not shots, so shots are
        // counted separately.
        if (n == 0 || board->IsFullBoard()) {
            board->ClearBoard();
            clock.Advance(dt);
            scene.RunFrame();
            board->CreateBoard();
            continue;
        }
        auto cell = std::make_shared<Cell>();
        cell->_value = value;
        board->CreateCell(cell);
        // Read before the move, so a process that finished inside MoveCell itself would still end
        // the wait.
        const int before = done;
        board->MoveCell(cell, twofold::Column(columns[rng() % static_cast<unsigned>(n)]));
        // The virtual clock moves only by these steps, so the wait ends only if the shot raises
        // ProcessDone.
        while (done == before) {
            clock.Advance(dt);
            scene.RunFrame();
            ++frames;
        }
        ++shots;
    }
    state.counters["shots_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kIsRate);
    state.counters["frames_per_shot"] = shots ? static_cast<double>(frames) / static_cast<double>(shots) : 0;
}
// Frame rates: 60 (the game's) and 20 (coarser steps, fewer frames per shot).
BENCHMARK(BM_RandomShotsOnTheVirtualClock)->Arg(60)->Arg(20)->MinTime(1.0);

void BM_RandomShotsResolvedOnTheModel(benchmark::State& state) {
    ResolvingClock steps;
    BoardModel model(steps);
    int done = 0;
    // The comparison adds 1 for a finished process and 0 for other events.
    model.onEvent = [&](const BoardEvent& e) { done += e.kind == BoardEvent::Kind::ProcessDone; };
    BlockGenerator generator;
    BigNumber min, max;
    generator.CalculateRateValue(BigNumber(2.0, 0), min, max);
    BlockRandom::SetSeed(1);
    std::mt19937 rng(2);
    int64_t shots = 0;
    for (auto _ : state) {
        const BigNumber value = generator.RandomByRate();
        int columns[BoardModel::boardX], n = 0;
        for (int x = 0; x < BoardModel::boardX; ++x)
            if (model.CheckTopMatchValue(twofold::Column(x), value)) columns[n++] = x;
        if (n == 0 || model.IsFullBoard()) {
            model.Clear();
            continue;
        }
        model.Shoot(model.NewBlock(value), twofold::Column(columns[rng() % static_cast<unsigned>(n)]));
        // Resolves the shot here and now, with no frames or time steps as in the benchmark above.
        steps.RunAll();
        ++shots;
    }
    benchmark::DoNotOptimize(done);
    state.counters["shots_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomShotsResolvedOnTheModel)->MinTime(1.0);

}  // namespace
