// One profile save (clone the set fields, encode, write atomically with fsync) and one load (read,
// decode strictly, merge) of the game's own profile asset.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/data_asset.h"
#include "data/player_statistics.h"
#include "engine/app/application.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// Points the game's data path at a scratch folder and deletes the folder on destruction. Create it
// before any Save or Load, and keep it alive until the last one.
struct ProfileFixture {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "twofold-profile-bench";
    ProfileFixture() {
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
    }
    ~ProfileFixture() { std::filesystem::remove_all(dir); }

    // Loads the asset first and then sets fields over it, so the saved profile differs from the
    // one a fresh load starts with.
    static std::unique_ptr<PlayerStatistics> Profile() {
        auto p = std::make_unique<PlayerStatistics>();
        Kelvor::Data::LoadStoreAssetFile(TWOFOLD_ASSET_DIR "/config/profile.json", *p);
        // A played profile: every field set.
        p->Set<int32_t>(PlayerStatisticsIds::COIN, 1234);
        p->Set<std::string>(PlayerStatisticsIds::CURRENTBG, "bg_night");
        // The arguments are a mantissa and a power of ten: 12.5 and 6 make 12,500,000.
        p->Set<BigNumber>(PlayerStatisticsIds::SCORE, BigNumber(12.5, 6));
        p->Set<BigNumber>(PlayerStatisticsIds::HISCORE, BigNumber(512, 9));
        p->Set<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, BigNumber(2, 6));
        p->Set<int32_t>(PlayerStatisticsIds::SMASH, 3);
        p->Set<int32_t>(PlayerStatisticsIds::SWAP, 2);
        return p;
    }
};

void BM_ProfileSave(benchmark::State& state) {
    ProfileFixture fixture;
    auto profile = ProfileFixture::Profile();
    for (auto _ : state) profile->Save();
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
    ProfileFixture fixture;
    // Written once before the loop, so that every timed load has a file to read.
    ProfileFixture::Profile()->Save();
    for (auto _ : state) {
        // Each load gets a new object holding only the asset's values; reusing one would merge
        // into fields already loaded. Building it is left out of the timing.
        state.PauseTiming();
        auto fresh = std::make_unique<PlayerStatistics>();
        Kelvor::Data::LoadStoreAssetFile(TWOFOLD_ASSET_DIR "/config/profile.json", *fresh);
        state.ResumeTiming();
        auto result = fresh->Load().Result();
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
