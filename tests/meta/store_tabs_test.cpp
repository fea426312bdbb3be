// The shop list names each item's tab; an item without one shows with the boosters, and a tab that
// is not one of the three refuses the list rather than losing the item.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "meta/shop/store_item.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

TEST(StoreTabsTest, EachItemReadsItsTab) {
    struct Case {
        std::string tab;  // the JSON member, empty for none
        std::optional<StoreItem::Tab> read;
    };
    const Case cases[] = {
        {R"("tab": "Boosters",)", StoreItem::Tab::Boosters},
        {R"("tab": "Themes",)", StoreItem::Tab::Themes},
        {R"("tab": "Coins",)", StoreItem::Tab::Coins},
        {"", StoreItem::Tab::Boosters},
        {R"("tab": "coins",)", std::nullopt},
        {R"("tab": 2,)", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string json = R"({"items": [{"id": "a", "price": 1, )" + c.tab + R"( "values": []}]})";
        std::string error;
        const auto shop = InGameStoreConfigs::FromJson(json, error);
        ASSERT_EQ(shop.has_value(), c.read.has_value()) << c.tab;
        if (shop) {
            EXPECT_EQ(shop->items.at(0).tab, *c.read) << c.tab;
        }
    }
}

TEST(StoreTabsTest, TheShippedListPutsEveryItemOnTheTabOfWhatItGrants) {
    const InGameStoreConfigs shop = InGameStoreConfigs::LoadFromAssetDir(TWOFOLD_ASSET_DIR);
    ASSERT_FALSE(shop.items.empty());
    for (const StoreItem& item : shop.items) {
        StoreItem::Tab expected = StoreItem::Tab::Coins;
        for (const StoreItem::Item& grant : item.values)
            expected =
                grant.id == "Smash" || grant.id == "Swap" ? StoreItem::Tab::Boosters : StoreItem::Tab::Themes;
        EXPECT_EQ(item.tab, expected) << item.id;
    }
}

}  // namespace
