#pragma once
// The booster list (configuration asset assets/config/boosters.json): id, price in coins and icon
// of each booster the gameplay screen sells.
#include <optional>
#include <string>
#include <vector>

#include "game_core/wallet.h"

namespace twofold {

class BoosterDatas {
  public:
    struct Data {
        std::string id;    // also the profile field of the owned count ("Smash", "Swap")
        float cost = 0;    // price in coins when none is owned
        std::string icon;  // a FontAwesome glyph (UTF-8)
    };
    std::vector<Data> items;

    // The entry whose id equals `id` (ordinal comparison), or nothing.
    std::optional<Data> GetItem(const std::string& id) const;

    // The prices in whole coins, a fractional cost rounded up (the player never pays less); a
    // booster missing from the list keeps the wallet's built-in price.
    BoosterPrices Prices() const;

    // Smash 100 and Swap 150 coins, with the gavel and exchange glyphs.
    static BoosterDatas Default();
    // Nothing for text that is not a booster list; entries without an id are dropped.
    static std::optional<BoosterDatas> FromJson(const std::string& text);
    // <assetDir>/config/boosters.json, falling back to Default() with a warning.
    static BoosterDatas LoadFromAssetDir(const std::string& assetDir);
};

}  // namespace twofold
