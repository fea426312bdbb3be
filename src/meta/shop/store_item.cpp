/*
 * Reads the shop list from JSON and tells how far the purchase of one item has got. Loading goes
 * from the file's text to a JSON object and then entry by entry to items, and one bad entry
 * refuses the whole list, so a partly read shop never reaches the caller. The progress is not kept
 * in the item: it is read from and written to the player preferences under the item's id, so
 * copies of an item share one count.
 */
#include "meta/shop/store_item.h"

#include <limits>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"

namespace twofold {
namespace {

// A missing key succeeds and leaves `out` as it was; only a value that is present but unusable
// fails. Reading 64 bits first lets 3000000000 be refused instead of wrapping into an int32_t.
bool ReadCount(const nlohmann::json& j, const char* key, int32_t& out) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    const auto v = it->get<int64_t>();
    if (v < 0 || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

std::optional<StoreItem> ReadItem(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    StoreItem item;
    item.id = j.value("id", std::string());
    item.thumb = j.value("thumb", std::string());
    item.description = j.value("description", std::string());
    // A missing type means Ads, while an unknown word refuses the item.
    const std::string type = j.value("buyType", std::string("Ads"));
    if (type == "Currency")
        item.buyType = StoreItem::BuyType::Currency;
    else if (type == "Cash")
        item.buyType = StoreItem::BuyType::Cash;
    else if (type == "Ads")
        item.buyType = StoreItem::BuyType::Ads;
    else
        return std::nullopt;
    // The id must not be empty because it is the key of the stored count. A missing price stays 0.
    if (item.id.empty() || !ReadCount(j, "price", item.price)) return std::nullopt;
    if (const auto tab = j.find("tab"); tab != j.end()) {
        if (*tab == "Boosters")
            item.tab = StoreItem::Tab::Boosters;
        else if (*tab == "Themes")
            item.tab = StoreItem::Tab::Themes;
        else if (*tab == "Coins")
            item.tab = StoreItem::Tab::Coins;
        else
            return std::nullopt;
    }
    // A "values" that is not an array is passed over, but a bad entry inside the array refuses the
    // item.
    if (const auto values = j.find("values"); values != j.end() && values->is_array())
        for (const auto& v : *values) {
            StoreItem::Item grant;
            if (!v.is_object() || !ReadCount(v, "value", grant.value)) return std::nullopt;
            grant.id = v.value("id", std::string());
            item.values.push_back(std::move(grant));
        }
    return item;
}

}  // namespace

int32_t StoreItem::currentValueToBuy() const {
    if (buyType != BuyType::Ads) return 0;
    return std::max(0, engine::PlayerPrefs::GetInt(id, 0));
}

void StoreItem::SetCurrentValueToBuy(int32_t count) const {
    engine::PlayerPrefs::SetInt(id, count);
}

// An Ads item priced 3 is not buyable at a count of 2, and is from 3 on. Other items pass only
// when their price is 0.
bool StoreItem::Buyable() const {
    return buyType == BuyType::Ads ? currentValueToBuy() >= price : price <= 0;
}

std::optional<InGameStoreConfigs> InGameStoreConfigs::FromJson(const std::string& text) {
    auto json = engine::JsonUtility::Parse(text);
    if (!json || !json->is_object() || !json->contains("items") || !(*json)["items"].is_array())
        return std::nullopt;
    InGameStoreConfigs out;
    for (const auto& j : (*json)["items"]) {
        auto item = ReadItem(j);
        if (!item) return std::nullopt;
        out.items.push_back(std::move(*item));
    }
    return out;
}

// Both failures leave an error line and give an empty list, so the caller has no missing result to
// handle.
InGameStoreConfigs InGameStoreConfigs::LoadFromAssetDir(const std::string& assetDir) {
    const std::string path = assetDir + "/config/store.json";
    if (auto text = engine::ReadWholeFile(path, 1u << 20)) {
        if (auto parsed = FromJson(*text)) return std::move(*parsed);
        engine::Debug::LogError("InGameStoreConfigs: " + path + " is not a shop list");
    } else {
        engine::Debug::LogError("InGameStoreConfigs: cannot read " + path);
    }
    return {};
}

}  // namespace twofold
