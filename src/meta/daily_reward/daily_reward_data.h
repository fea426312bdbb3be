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

    // The shipped seven days, 50 to 300 coins.
    static DailyRewardData Default();
    // Nothing, with `error` naming the field, unless every value is of its type and range.
    static std::optional<DailyRewardData> FromJson(const std::string& text, std::string& error);
    // The ladder of `assetDir`/config/daily_reward.json; the built-in one (with a warning) when it
    // cannot be read or holds a value it may not.
    static DailyRewardData LoadFromAssetDir(const std::string& assetDir);
};

}  // namespace twofold
