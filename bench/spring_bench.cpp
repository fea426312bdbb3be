// One evaluation of a float spring in each damping case, and frames of a scene with a thousand
// objects springing towards targets that change every second (all of them move every frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/clock.h"
#include "spring/float_spring.h"
#include "spring/runtime/spring_to_target.h"

namespace {

using twofold::Kelvor::Spring::FloatSpring;
using twofold::Kelvor::Spring::Runtime::SpringToTarget3D;

// range(0): damping (26 critical, 10 underdamped, 40 overdamped).
void BM_FloatSpringEvaluate(benchmark::State& state) {
    FloatSpring spring;
    spring.SetDamping(static_cast<float>(state.range(0)));
    spring.SetEndValue(1);
    int frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spring.Evaluate(1.0f / 60));
        // Keep the clock in the moving part of the curve.
        if (++frame == 60) {
            frame = 0;
            spring.UpdateEndValue(spring.EndValue() > 0.5f ? 0.0f : 1.0f);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatSpringEvaluate)->Arg(26)->Arg(10)->Arg(40);

void BM_FrameWith1000Springs(benchmark::State& state) {
    engine::VirtualClock clock;
    engine::Scene scene(clock);
    const int count = static_cast<int>(state.range(0));
    std::vector<SpringToTarget3D*> springs;
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("spring" + std::to_string(i));
        springs.push_back(go->AddComponent<SpringToTarget3D>());
    }
    int frame = 0;
    float side = 1;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            side = -side;
            for (int i = 0; i < count; ++i) springs[i]->SpringTo({side * (100.0f + i), 50.0f * side, 0});
        }
        clock.Advance(1.0 / 60.0);
        scene.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWith1000Springs)->Arg(1000);

}  // namespace
