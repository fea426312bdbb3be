// libFuzzer target: the daily-reward ladder reader (config/daily_reward.json) on arbitrary text.
// A ladder it accepts has one to 31 days, each paying a whole-coin-sized amount a claim can add.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "meta/daily_reward/daily_reward_data.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto ladder =
        DailyRewardData::FromJson(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!ladder) {
        if (error.rfind("daily_reward.json: ", 0) != 0) __builtin_trap();
        return 0;
    }
    if (!error.empty() || ladder->datas.empty() || ladder->datas.size() > 31) __builtin_trap();
    for (const DailyRewardData::Data& d : ladder->datas)
        if (!std::isfinite(d.reward) || d.reward < 0 || d.reward > 1'000'000) __builtin_trap();
    return 0;
}
