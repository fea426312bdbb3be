/*
 * Times addition, ordering, equality and label building on BigNumber, one operation per iteration.
 * Each benchmark fills the same 64-slot table before its timed loop and walks it with a wrapping
 * index, so the setup stays out of the measurement. Results pass through DoNotOptimize, which
 * keeps the compiler from dropping the work.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "base/numbers/big_number.h"
#include "base/numbers/game_block_extension.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// Block values as a board holds them: powers of two from 2 up to about 2^60.
std::array<BigNumber, 64> BlockValues() {
    std::array<BigNumber, 64> values{};
    BigNumber v = BigNumber::two;
    for (auto& slot : values) {
        slot = v;
        v = v + v;
        // The limit is tested after the slot is stored, so a value past exponent 18 never enters
        // the table; the next slot starts again at 2.
        if (v.exponent > 18) v = BigNumber::two;
    }
    return values;
}

void BM_BigNumberAdd(benchmark::State& state) {
    const auto values = BlockValues();
    BigNumber score = BigNumber::zero;
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index because 64 is a power of two: i = 64 reads slot 0 again.
        score = score + values[i++ & 63];
        benchmark::DoNotOptimize(score);
    }
}
BENCHMARK(BM_BigNumberAdd);

void BM_BigNumberCompare(benchmark::State& state) {
    const auto values = BlockValues();
    std::size_t i = 0;
    for (auto _ : state) {
        // The pair is seven slots apart and wraps too: i = 60 compares slot 60 with slot 3.
        const bool less = values[i & 63] < values[(i + 7) & 63];
        ++i;
        benchmark::DoNotOptimize(less);
    }
}
BENCHMARK(BM_BigNumberCompare);

void BM_BigNumberEquals(benchmark::State& state) {
    const auto values = BlockValues();
    std::size_t i = 0;
    for (auto _ : state) {
        const bool same = values[i & 63] == values[(i + 1) & 63];
        ++i;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_BigNumberEquals);

void BM_To2048String(benchmark::State& state) {
    const auto values = BlockValues();
    std::size_t i = 0;
    for (auto _ : state) {
        auto label = GameBlockExtension::To2048String(values[i++ & 63]);
        benchmark::DoNotOptimize(label);
    }
}
BENCHMARK(BM_To2048String);

}  // namespace
