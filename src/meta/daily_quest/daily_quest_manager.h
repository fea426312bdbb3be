#pragma once
// Sets the day's quest targets from the days since the first play, clears progress on a new
// calendar day, advances the quests from the game's events and pays a quest when it is claimed.
// Progress lives in memory; a claim stores the goal under "DailyQuestData_" + the quest's name.
#include <memory>
#include <string>
#include <vector>

#include "base/numbers/big_number.h"
#include "binding/property_table.h"
#include "binding/view_model.h"
#include "engine/time/local_date_time.h"
#include "events/game_event_manager.h"
#include "meta/daily_quest/daily_quest_data.h"

namespace twofold {

// Bindable: "hasClampable" (a quest waits for its claim).
class DailyQuestManager : public Kelvor::MVVM::ViewModel::ComponentViewModel,
                          public Kelvor::MVVM::Binding::IBindable {
  public:
    const Kelvor::MVVM::Binding::PropertyTable& Properties() const override;
    std::string BindingName() const override;

    static constexpr const char* QUEST_DATETIME = "QUEST_DATETIME";
    static constexpr const char* QUEST_LASTDATETIME = "QUEST_LASTDATETIME";

    std::shared_ptr<DailyQuestData> quests;
    engine::LocalDateTime today;
    std::string firstDateTime, lastDateTime;
    bool isFirstTime = false;
    int dayCount = 0;
    bool isNewDay = false;
    bool isLoaded = false;  // the day's quests are set up
    static inline Kelvor::Data::ListenerList<> OnLoadDone;

    static DailyQuestManager* Instance();
    // The quests of the running manager, or null without one.
    static DailyQuestData* questDatas();
    static std::string StoredKey(QuestID id);

    bool hasClampable() const { return hasClaimable_; }
    void SetHasClampable(bool value);
    int clampableCount() const { return claimableCount_; }
    void SetClampableCount(int value);

    void Init(bool skipSetToday);
    void SetupQuest();
    static void Claim(DailyQuestData::Data& data);
    void ResetDateTime();
    void ResetData();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The create-block target from the profile's highest block, unless today's goal was claimed.
    void SetCreateBlockTarget();
    void RegisterListeners();
    void RemoveListeners();
    void OnQuestClaimable(bool reached);
    QuestGoalInt* IntGoal(QuestID id);
    void ClaimEntry(DailyQuestData::Data& data);

    bool hasClaimable_ = false;
    int claimableCount_ = 0;
    engine::Delegate<void(bool)> onClaimable_;
    engine::Delegate<void()> onProfileLoaded_;
    GameEvent<int32_t> onMerged_, onBooster_, onVideo_;
    GameEvent<BigNumber> onCreated_;
};

}  // namespace twofold
