// libFuzzer target: the daily quests reader (config/daily_quests.json) on arbitrary text. A list
// it accepts is the five quests in id order, each with its goal and a reward a claim can add.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "meta/daily_quest/daily_quest_data.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto quests =
        DailyQuestData::FromJson(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!quests) {
        if (error.rfind("daily_quests.json: ", 0) != 0) __builtin_trap();
        return 0;
    }
    if (!error.empty() || quests->datas.size() != static_cast<size_t>(kQuestCount)) __builtin_trap();
    for (size_t i = 0; i < quests->datas.size(); ++i) {
        const DailyQuestData::Data& d = quests->datas[i];
        if (d.id != static_cast<QuestID>(i) || !d.goal) __builtin_trap();
        if (!std::isfinite(d.rewardAmount) || d.rewardAmount < 0 || d.rewardAmount > 1'000'000)
            __builtin_trap();
    }
    return 0;
}
