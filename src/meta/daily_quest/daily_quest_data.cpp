/*
 * Reads the quest list from JSON and gives each entry the kind of goal its quest needs. The
 * position in the list decides the id, and the written id must agree with it, so that other code
 * can index the list by QuestID. The asset and the built-in text go through the same FromJson,
 * with Default as the fallback when the asset fails.
 */
#include "meta/daily_quest/daily_quest_data.h"

#include "base/config/config_reader.h"

namespace twofold {

// The names stand in enum order, and an id outside the range gives an empty view.
std::string_view QuestIDName(QuestID id) {
    static constexpr std::string_view kNames[kQuestCount] = {"CompleteAll", "MergeBlock", "CreateBlock",
                                                             "UseBooster", "WatchVideoAds"};
    const auto i = static_cast<int32_t>(id);
    return i >= 0 && i < kQuestCount ? kNames[i] : std::string_view();
}

namespace {

// The shipped list, used when the asset cannot be used.
constexpr const char* kBuiltInQuests = R"({"datas": [
    {"id": "CompleteAll", "icon": "\uf091", "rewardAmount": 100},
    {"id": "MergeBlock", "icon": "\uf0e7", "rewardAmount": 40},
    {"id": "CreateBlock", "icon": "\uf005", "rewardAmount": 50},
    {"id": "UseBooster", "icon": "\uf0e3", "rewardAmount": 30},
    {"id": "WatchVideoAds", "icon": "\uf03d", "rewardAmount": 60}]})";

constexpr double kMaxQuestReward = 1'000'000;  // coins: far above any quest, far below int32

}  // namespace

std::optional<DailyQuestData> DailyQuestData::FromJson(const std::string& text, std::string& error) {
    ConfigReader r("daily_quests.json", text);
    const auto& list = r.List(r.root(), "", "datas", kQuestCount);
    // A shorter list must fail here, because the loop below would accept it and leave some ids
    // without an entry.
    if (r.ok() && list.size() != kQuestCount) r.Fail("", "datas", "does not hold the five quests");
    DailyQuestData out;
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
        const std::string where = ConfigReader::ItemName("", "datas", i);
        const auto& entry = r.Item(list, where, i);
        Data d;
        // Taken from the position, then checked against the text: "UseBooster" at position 1 is
        // refused, because "MergeBlock" belongs there.
        d.id = static_cast<QuestID>(i);
        if (const std::string id = r.Text(entry, where, "id", {}, 64); r.ok() && id != QuestIDName(d.id))
            r.Fail(where, "id", "is \"" + id + "\", not " + std::string(QuestIDName(d.id)));
        d.icon = r.Text(entry, where, "icon", {}, 16);
        d.rewardAmount = static_cast<float>(r.Number(entry, where, "rewardAmount", 0, 0, kMaxQuestReward));
        if (d.id == QuestID::CreateBlock)
            d.goal = std::make_unique<QuestGoalBigNumber>();
        else
            d.goal = std::make_unique<QuestGoalInt>();
        out.datas.push_back(std::move(d));
    }
    // Entries already built are dropped on an error, so a caller gets the whole list or nothing.
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return out;
}

DailyQuestData DailyQuestData::Default() {
    std::string unused;
    // The result is dereferenced unchecked, so the built-in text must pass every check in
    // FromJson. A change to the quest names, their order or their count has to be made there too.
    return std::move(*FromJson(kBuiltInQuests, unused));
}

DailyQuestData DailyQuestData::LoadFromAssetDir(const std::string& assetDir) {
    return LoadConfigAsset<DailyQuestData>(assetDir, "daily_quests.json", "DailyQuestData", FromJson,
                                           Default);
}

}  // namespace twofold
