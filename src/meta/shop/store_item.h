#pragma once
// Shop items (config/store.json). Items priced in videos count the videos watched toward them in
// a stored int under their id; the count only grows. Coin and cash items are shown but not sold.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace twofold {

struct StoreItem {
    enum class BuyType : int32_t { Currency = 0, Ads = 1, Cash = 2 };
    // The shop tab the item is shown on ("tab" in the list: "Boosters", "Themes" or "Coins").
    enum class Tab : int32_t { Boosters = 0, Themes = 1, Coins = 2 };
    struct Item {
        std::string id;  // what the purchase grants ("Smash", "Swap")
        int32_t value = 0;
    };
    std::string id;
    int32_t price = 0;  // videos, for Ads items
    std::vector<Item> values;
    BuyType buyType = BuyType::Ads;
    std::string thumb;  // an icon-font glyph (UTF-8)
    std::string description;
    Tab tab = Tab::Boosters;

    int32_t currentValueToBuy() const;
    void SetCurrentValueToBuy(int32_t count) const;
    bool Buyable() const;
};

struct InGameStoreConfigs {
    std::vector<StoreItem> items;
    StoreItem AddCurrencyItem;

    // Nothing, with `error` naming the field, unless every value is of its type and range.
    static std::optional<InGameStoreConfigs> FromJson(const std::string& text, std::string& error);
    // The shipped list.
    static InGameStoreConfigs Default();
    // `assetDir`/config/store.json; the built-in list (with a warning) when it cannot be used.
    static InGameStoreConfigs LoadFromAssetDir(const std::string& assetDir);
};

}  // namespace twofold
