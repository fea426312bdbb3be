// A theme picture painted at window sizes, as the first frame paints the menu background: the file
// read and the bilinear scaling apart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/playfield/ppm_picture.h"

namespace {

const std::string kPicture = std::string(TWOFOLD_BINARY_DIR) + "/assets/backgrounds/bg_default.ppm";

void BM_ReadThemePicture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(twofold::ReadPpm(kPicture));
}
BENCHMARK(BM_ReadThemePicture)->Unit(benchmark::kMicrosecond);

// range(0): output width; the height follows 9:16 (540: the default window).
void BM_PaintThemePictureScaled(benchmark::State& state) {
    const auto picture = twofold::ReadPpm(kPicture);
    if (!picture) {
        state.SkipWithError("the built assets are missing");
        return;
    }
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (auto _ : state) {
        twofold::PaintScaled(*picture, w, h, px.data());
        benchmark::DoNotOptimize(px.data());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_PaintThemePictureScaled)->Arg(360)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);

}  // namespace
