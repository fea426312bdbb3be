#pragma once
// The choices of the start-block picker (configuration asset assets/config/start_blocks.json): the
// highest block a game starts from and its price in coins, in screen order.
#include <optional>
#include <string>
#include <vector>

#include "base/numbers/big_number.h"

namespace twofold {

struct StartBlockChoice {
    BigNumber value;
    int32_t price = 0;  // 0 or less: free
};

struct StartBlockChoices {
    std::vector<StartBlockChoice> choices;

    // 2 and 8 free, 32 for 50, 128 for 150 and 512 for 400 coins.
    static StartBlockChoices Default();
    // Nothing for text that is not a list of choices; choices with a value below 2 are dropped.
    static std::optional<StartBlockChoices> FromJson(const std::string& text);
    static StartBlockChoices LoadFromAssetDir(const std::string& assetDir);
};

}  // namespace twofold
