#pragma once
// The daily-quest screen: one item per quest with its icon, description, progress bar and text,
// reward, the target block of the create quest, a claim marker and a check mark once claimed.
#include <functional>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "meta/daily_quest/daily_quest_data.h"

namespace twofold {

class UIDailyQuestItem : public engine::Component {
  public:
    engine::Ref<engine::Text> icon, description, progressText, rewardText, targetText;
    engine::Ref<engine::Image> fillImage, iconDisc;
    std::function<engine::Color(BigNumber)> blockColor;    // the board's colours, from the game
    std::function<engine::Color(engine::Color)> blockInk;  // the numerals' colour on such a block
    engine::Ref<engine::GameObject> specialEffect, claimMarker, checkMark;
    engine::Ref<engine::Button> button;

    void Fill(DailyQuestData::Data& data);
    void Refresh();
    void OnDestroy() override;

  private:
    void Unhook();
    void OnClaimState(bool claimable);
    DailyQuestData::Data* data_ = nullptr;  // owned by the manager's quest list, which outlives the screen
    QuestGoal* hooked_ = nullptr;
    engine::Delegate<void()> changed_;
    engine::Delegate<void(bool)> claimState_;
    engine::Delegate<void()> click_;
};

class UIDailyQuest : public engine::Component {
  public:
    engine::Ref<UIDailyQuestItem> itemTemplate;
    engine::Ref<engine::Transform> container;
    std::vector<engine::Ref<UIDailyQuestItem>> items;
    bool isInit = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Initialise();

  private:
    engine::Delegate<void()> loadDone_;
};

// `blockColor` colours the create quest's target like the board's block of that value, `blockInk`
// its numerals as on that block.
engine::GameObject* BuildDailyQuestScreen(engine::Transform* parent,
                                          std::function<engine::Color(BigNumber)> blockColor = {},
                                          std::function<engine::Color(engine::Color)> blockInk = {});

}  // namespace twofold
