#pragma once
// The lucky spin of the shop (config/lucky_spin.json): the coins a spin pays at x1, the time of one
// sweep of the bar and its multiplier zones, rising from the left.
#include <optional>
#include <string>
#include <vector>

#include "ui/widgets/ui_multi_reward.h"

namespace twofold {

struct LuckySpinConfig {
    int baseCoins = 0;
    float duration = 1;
    std::vector<Kelvor::UI::UIMultiReward::RewardRange> zones;

    // Refuses a base outside 0..100000, a sweep outside 0.1..30 s, no zones, zones outside 0..1 or
    // out of order, and multipliers outside (0, 100].
    static std::optional<LuckySpinConfig> FromJson(const std::string& text);
    // None (with an error line) when the file cannot be read or is refused: the shop goes without.
    static std::optional<LuckySpinConfig> LoadFromAssetDir(const std::string& assetDir);
};

}  // namespace twofold
