/*
 * Turns the quest configuration text into a list of quests, each with its icon, reward amount and
 * a fresh goal object. The list is accepted whole or not at all, so that later code can index it
 * by QuestID. A failed load is logged and yields an empty list; descriptions, reward ids and
 * targets keep their defaults here.
 */
#include "meta/daily_quest/daily_quest_data.h"

#include <cmath>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {

// These texts are also the ids in the JSON and the ends of the stored keys; an id out of range
// gives an empty view.
std::string_view QuestIDName(QuestID id) {
    static constexpr std::string_view kNames[kQuestCount] = {"CompleteAll", "MergeBlock", "CreateBlock",
                                                             "UseBooster", "WatchVideoAds"};
    const auto i = static_cast<int32_t>(id);
    return i >= 0 && i < kQuestCount ? kNames[i] : std::string_view();
}

std::optional<DailyQuestData> DailyQuestData::FromJson(const std::string& text) {
    auto json = engine::JsonUtility::Parse(text);
    if (!json || !json->is_object() || !json->contains("datas") || !(*json)["datas"].is_array() ||
        (*json)["datas"].size() != kQuestCount)
        return std::nullopt;
    DailyQuestData out;
    for (int i = 0; i < kQuestCount; ++i) {
        const auto& entry = (*json)["datas"][i];
        // The position decides the id and the entry must agree: entry 1 has to say "MergeBlock",
        // so a reordered list is rejected.
        if (!entry.is_object() || entry.value("id", std::string()) != QuestIDName(static_cast<QuestID>(i)))
            return std::nullopt;
        Data d;
        d.id = static_cast<QuestID>(i);
        d.icon = entry.value("icon", std::string());
        const auto reward = entry.find("rewardAmount");
        // A missing or non-numeric reward keeps the default 0, while a negative one rejects the
        // whole list.
        if (reward != entry.end() && reward->is_number()) d.rewardAmount = reward->get<float>();
        if (!std::isfinite(d.rewardAmount) || d.rewardAmount < 0) return std::nullopt;
        // The manager casts to these classes to set targets and restores stored claims by the same
        // split, so the choice must match there.
        if (d.id == QuestID::CreateBlock)
            d.goal = std::make_unique<QuestGoalBigNumber>();
        else
            d.goal = std::make_unique<QuestGoalInt>();
        out.datas.push_back(std::move(d));
    }
    return out;
}

DailyQuestData DailyQuestData::LoadFromAssetDir(const std::string& assetDir) {
    const std::string path = assetDir + "/config/daily_quests.json";
    if (auto text = engine::ReadWholeFile(path, 1u << 20)) {
        if (auto parsed = FromJson(*text)) return std::move(*parsed);
        engine::Debug::LogError("DailyQuestData: " + path + " is not the list of the five quests");
    } else {
        engine::Debug::LogError("DailyQuestData: cannot read " + path);
    }
    return {};
}

}  // namespace twofold
