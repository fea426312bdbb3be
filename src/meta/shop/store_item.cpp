/*
 * Turns the shop list's JSON into StoreItem values and answers how many videos have been counted
 * toward an item. Parsing goes from FromJson through ReadItem to Choice, all sharing one
 * ConfigReader: the helpers record a failure there and carry on, and FromJson hands out a list
 * only if none was recorded. The counts are kept in PlayerPrefs under the item's id, not in the
 * parsed list, so loading the list again leaves them as they are.
 */
#include "meta/shop/store_item.h"

#include <algorithm>

#include "base/config/config_reader.h"
#include "engine/prefs/player_prefs.h"

namespace twofold {
namespace {

// The shipped list, used when the asset cannot be used.
constexpr const char* kBuiltInStore = R"({"items": [
    {"id": "store_smash_pack", "price": 3, "buyType": "Ads", "tab": "Boosters", "thumb": "\uf0e3",
     "description": "3 Smash boosters", "values": [{"id": "Smash", "value": 3}]},
    {"id": "store_swap_pack", "price": 3, "buyType": "Ads", "tab": "Boosters", "thumb": "\uf0ec",
     "description": "3 Swap boosters", "values": [{"id": "Swap", "value": 3}]},
    {"id": "store_booster_box", "price": 5, "buyType": "Ads", "tab": "Boosters", "thumb": "\uf06b",
     "description": "2 Smash + 2 Swap", "values": [{"id": "Smash", "value": 2}, {"id": "Swap", "value": 2}]},
    {"id": "store_theme_pack", "price": 4, "buyType": "Ads", "tab": "Themes", "thumb": "\uf1fc",
     "description": "3 themes", "values": [{"id": "bg_forest", "value": 1},
     {"id": "bg_candy", "value": 1}, {"id": "bg_night", "value": 1}]},
    {"id": "store_coin_pile", "price": 500, "buyType": "Currency", "tab": "Coins", "thumb": "\uf155",
     "description": "Coin pile", "values": []}]})";

constexpr size_t kMaxItems = 64;
constexpr size_t kMaxGrants = 16;
constexpr int64_t kMaxCount = 1'000'000;  // a price or a grant: far above the list, far below int32

// One of `names` (index = enum value), or `fallback` when the field is missing.
template <class E, size_t N>
E Choice(ConfigReader& r, const nlohmann::json& j, const std::string& where, const char* key,
         const char* const (&names)[N], E fallback) {
    // The fallback's own name is the default text, so a missing field goes through the same loop
    // and matches there. The order of `names` has to follow the enum: "Themes" sits at index 1 and
    // becomes Tab::Themes.
    const std::string text = r.Text(j, where, key, names[static_cast<size_t>(fallback)], 32);
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<E>(i);
    std::string known;
    for (const char* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    r.Fail(where, key, "is \"" + text + "\", not one of " + known);
    // This value only fills the field; the recorded failure makes FromJson drop the whole list.
    return fallback;
}

StoreItem ReadItem(ConfigReader& r, const nlohmann::json& j, const std::string& where) {
    static const char* const kBuyTypes[] = {"Currency", "Ads", "Cash"};
    static const char* const kTabs[] = {"Boosters", "Themes", "Coins"};
    StoreItem item;
    item.id = r.Text(j, where, "id", {}, 64);
    if (r.ok() && item.id.empty()) r.Fail(where, "id", "is missing or empty");
    item.thumb = r.Text(j, where, "thumb", {}, 16);
    item.description = r.Text(j, where, "description", {}, 128);
    item.buyType = Choice(r, j, where, "buyType", kBuyTypes, StoreItem::BuyType::Ads);
    item.price = static_cast<int32_t>(r.Integer(j, where, "price", 0, 0, kMaxCount));
    item.tab = Choice(r, j, where, "tab", kTabs, StoreItem::Tab::Boosters);
    const auto& values = r.List(j, where, "values", kMaxGrants, false);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string at = ConfigReader::ItemName(where, "values", i);
        const auto& v = r.Item(values, at, i);
        StoreItem::Item grant;
        grant.id = r.Text(v, at, "id", {}, 64);
        grant.value = static_cast<int32_t>(r.Integer(v, at, "value", 0, 0, kMaxCount));
        item.values.push_back(std::move(grant));
    }
    return item;
}

}  // namespace

// Items not sold for videos give 0 without reading the prefs, and a negative stored count reads as
// 0. The id is the whole key, so giving an item a new id starts its count from nothing.
int32_t StoreItem::currentValueToBuy() const {
    if (buyType != BuyType::Ads) return 0;
    return std::max(0, engine::PlayerPrefs::GetInt(id, 0));
}

void StoreItem::SetCurrentValueToBuy(int32_t count) const {
    engine::PlayerPrefs::SetInt(id, count);
}

// With a price of 3 this turns true at the third counted video and stays true while the count is
// not lowered. Other items pass only at a price of 0 or below, so the 500-coin pile is not
// buyable.
bool StoreItem::Buyable() const {
    return buyType == BuyType::Ads ? currentValueToBuy() >= price : price <= 0;
}

std::optional<InGameStoreConfigs> InGameStoreConfigs::FromJson(const std::string& text, std::string& error) {
    ConfigReader r("store.json", text);
    const auto& list = r.List(r.root(), "", "items", kMaxItems);
    InGameStoreConfigs out;
    // Stops at the first item that fails; `error` is written only on refusal and stays untouched
    // on success.
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
        const std::string where = ConfigReader::ItemName("", "items", i);
        out.items.push_back(ReadItem(r, r.Item(list, where, i), where));
    }
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return out;
}

InGameStoreConfigs InGameStoreConfigs::Default() {
    std::string unused;
    // The result is unwrapped without a test, so an edit to kBuiltInStore must still pass all of
    // FromJson's checks.
    return std::move(*FromJson(kBuiltInStore, unused));
}

InGameStoreConfigs InGameStoreConfigs::LoadFromAssetDir(const std::string& assetDir) {
    return LoadConfigAsset<InGameStoreConfigs>(assetDir, "store.json", "InGameStoreConfigs", FromJson,
                                               Default);
}

}  // namespace twofold
