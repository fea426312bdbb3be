// One frame of a scene with many running tweens, and ten virtual minutes of such a scene on the
// virtual clock (reports virtual seconds per real second).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

// Takes no scene, and both callers construct theirs before calling it. Durations run from 1.0 to
// 1.6 s (i = 8 gives 1.1), so the tweens do not all turn round on the same frame.
void MakeTweens(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("tile" + std::to_string(i));
        tween::DOLocalMove(go->transform(), Vector3(100.0f + i, 50, 0), 1.0f + (i % 7) * 0.1f)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_FrameWith1000Tweens(benchmark::State& state) {
    VirtualClock clock;
    Scene scene(clock);
    MakeTweens(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Time moves first, so the frame that follows has a new time to animate to.
        clock.Advance(1.0 / 60.0);
        scene.RunFrame();
    }
    // Counts one item per tween per frame, which makes the reported rate tween updates per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWith1000Tweens)->Arg(1000);

void BM_TenVirtualMinutes(benchmark::State& state) {
    double ratio = 0;
    for (auto _ : state) {
        VirtualClock clock;
        Scene scene(clock);
        MakeTweens(1000);
        // Started after the tweens are made, so the ratio covers frames only.
        const auto start = std::chrono::steady_clock::now();
        constexpr int kFrames = 60 * 60 * 10;
        for (int f = 0; f < kFrames; ++f) {
            clock.Advance(1.0 / 60.0);
            scene.RunFrame();
        }
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The 36,000 frames cover 600 virtual seconds; if they took 3 real seconds, the ratio
        // would be 200.
        ratio = 600.0 / real;
    }
    state.counters["virtual_s_per_real_s"] = ratio;
}
BENCHMARK(BM_TenVirtualMinutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
