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
    int32_t price = 0;  // 0: free
};

struct StartBlockChoices {
    std::vector<StartBlockChoice> choices;

    // 2 and 8 free, 32 for 50, 128 for 150 and 512 for 400 coins.
    static StartBlockChoices Default();
    // One to eight choices, each a block value (a power of two from 2) with a price of 0 to a
    // million coins; nothing, with `error` naming the field, for anything else.
    static std::optional<StartBlockChoices> FromJson(const std::string& text, std::string& error);
    // `assetDir`/config/start_blocks.json; the built-in choices (with a warning) when it cannot be
    // used.
    static StartBlockChoices LoadFromAssetDir(const std::string& assetDir);
};

}  // namespace twofold
