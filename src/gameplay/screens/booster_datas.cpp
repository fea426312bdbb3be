/*
 * Reads the booster list from configuration and answers lookups by id and by price.
 * LoadFromAssetDir reads the text and hands it to FromJson, and Default stands in when either step
 * fails. FromJson repairs bad costs as it reads, while Prices turns the float costs into whole
 * coins for the wallet.
 */
#include "gameplay/screens/booster_datas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {

// Returns a copy; with duplicate ids the first entry wins.
std::optional<BoosterDatas::Data> BoosterDatas::GetItem(const std::string& id) const {
    for (const Data& d : items)
        if (d.id == id) return d;
    return std::nullopt;
}

// Ids that name no booster kind are skipped, and with duplicates the last entry wins. A cost of
// 99.5 becomes 100; the limit is applied before the cast so that a huge cost still fits an
// int32_t.
BoosterPrices BoosterDatas::Prices() const {
    BoosterPrices prices;
    for (const Data& d : items)
        if (const std::optional<BoosterKind> kind = BoosterKindOf(d.id))
            (*kind == BoosterKind::Smash ? prices.smash : prices.swap) = static_cast<int32_t>(
                std::min<double>(std::ceil(d.cost), std::numeric_limits<int32_t>::max()));
    return prices;
}

BoosterDatas BoosterDatas::Default() {
    BoosterDatas b;
    b.items = {{"Smash", 100, "\xef\x83\xa3"}, {"Swap", 150, "\xef\x83\xac"}};
    return b;
}

std::optional<BoosterDatas> BoosterDatas::FromJson(const std::string& text) {
    auto json = engine::JsonUtility::Parse(text);
    if (!json || !json->is_object() || !json->contains("items") || !(*json)["items"].is_array())
        return std::nullopt;
    BoosterDatas out;
    for (const auto& item : (*json)["items"]) {
        if (!item.is_object()) continue;
        Data d;
        d.id = engine::JsonUtility::StringMember(item, "id");
        if (d.id.empty()) continue;
        const auto cost = item.find("cost");
        // A missing or non-numeric cost leaves the default 0 without a warning.
        if (cost != item.end() && cost->is_number()) d.cost = cost->get<float>();
        // A price that is not a finite, non-negative number would make the booster free or unbuyable.
        if (!std::isfinite(d.cost) || d.cost < 0) {
            engine::Debug::LogWarning("BoosterDatas: booster " + d.id + " has no valid cost; using 0");
            d.cost = 0;
        }
        d.icon = engine::JsonUtility::StringMember(item, "icon");
        out.items.push_back(std::move(d));
    }
    return out;
}

BoosterDatas BoosterDatas::LoadFromAssetDir(const std::string& assetDir) {
    const std::string path = assetDir + "/config/boosters.json";
    if (auto text = engine::ReadWholeFile(path, 1u << 20)) {
        // An empty items array still counts as a list, so the built-in one does not replace it.
        if (auto parsed = FromJson(*text)) return *parsed;
        engine::Debug::LogWarning("BoosterDatas: " + path + " is not a booster list; using the built-in one");
    } else {
        engine::Debug::LogWarning("BoosterDatas: cannot read " + path + "; using the built-in list");
    }
    return Default();
}

}  // namespace twofold
