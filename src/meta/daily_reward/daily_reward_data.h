#pragma once
// The daily-reward ladder (config/daily_reward.json) with the player's place on it this run.
#include <optional>
#include <string>
#include <vector>

#include "base/listeners/listener_list.h"

namespace twofold {

struct DailyRewardData {
    struct Data {
        std::string name;  // shown on the day's button
        std::string id;    // not empty: the reward can be ready
        float reward = 0;  // coins
    };
    std::vector<Data> datas;
    int claimToDayIndex = 0;  // the current ladder position; may run past the last entry
    bool claimToday = false;
    // After every claim: whether the position has reached the last entry.
    Kelvor::Data::ListenerList<bool> OnClaimSuccess;

    static std::optional<DailyRewardData> FromJson(const std::string& text);
    // The ladder of `assetDir`/config/daily_reward.json; an empty ladder when it cannot be read.
    static DailyRewardData LoadFromAssetDir(const std::string& assetDir);
};

}  // namespace twofold
