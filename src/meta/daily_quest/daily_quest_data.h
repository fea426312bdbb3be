#pragma once
// The five daily quests (config/daily_quests.json): entry i has QuestID i; the manager sets their
// targets each start.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locale/message.h"
#include "meta/daily_quest/quest_goal.h"

namespace twofold {

enum class QuestID : int32_t {
    CompleteAll = 0,
    MergeBlock = 1,
    CreateBlock = 2,
    UseBooster = 3,
    WatchVideoAds = 4
};
inline constexpr int kQuestCount = 5;

std::string_view QuestIDName(QuestID id);

struct DailyQuestData {
    struct Data {
        QuestID id = QuestID::CompleteAll;
        locale::Message description;
        std::string icon;  // an icon-font glyph (UTF-8)
        std::string rewardId;
        float rewardAmount = 0;
        std::unique_ptr<QuestGoal> goal;  // QuestGoalBigNumber for CreateBlock, QuestGoalInt otherwise

        bool isClaim() const { return goal && goal->IsClaim(); }
        bool isClaimable() const { return goal && !goal->IsClaim() && goal->IsReached(); }
    };
    std::vector<Data> datas;

    // The five entries in id order, or nothing (with `error` naming the field) when the text is
    // not that list or a value is not of its type and range.
    static std::optional<DailyQuestData> FromJson(const std::string& text, std::string& error);
    // The shipped five quests.
    static DailyQuestData Default();
    // `assetDir`/config/daily_quests.json; the built-in quests (with a warning) when it cannot be
    // used.
    static DailyQuestData LoadFromAssetDir(const std::string& assetDir);
};

}  // namespace twofold
