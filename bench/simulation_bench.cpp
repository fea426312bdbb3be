// Simulated games per second, per bot, on 1 thread up to every core: each thread plays its own
// seeds, so the wall-clock rate shows how the simulator scales and the CPU time per game what one
// game costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "gameplay/simulation/batch.h"

namespace {

void SimulatedGames(benchmark::State& state, const char* bot) {
    uint64_t seed = 1 + static_cast<uint64_t>(state.thread_index()) * 1000000;
    int64_t shots = 0;
    for (auto _ : state) {
        const twofold::GameRecord r = twofold::PlayGame(bot, seed++);
        shots += r.shots;
        benchmark::DoNotOptimize(r.score);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["shots/game"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
}

void Threads(benchmark::internal::Benchmark* b) {
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int t = 1; t < all; t *= 2) b->Threads(t);
    b->Threads(all);
    b->UseRealTime();
}

BENCHMARK_CAPTURE(SimulatedGames, random, "random")->Apply(Threads);
BENCHMARK_CAPTURE(SimulatedGames, greedy, "greedy")->Apply(Threads);
BENCHMARK_CAPTURE(SimulatedGames, lookahead, "lookahead")->Apply(Threads)->Unit(benchmark::kMillisecond);

}  // namespace
