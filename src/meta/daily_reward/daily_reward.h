#pragma once
// The daily reward: once per calendar day one rung of the ladder is ready, paid once or doubled
// after a rewarded video. The state is read at start; a run that lasts past midnight keeps its day.
//
// The ladder position advances once per claimed day: the start only computes the next position,
// and a claim stores it under "CLAMP_INDEX" (the position of the last claimed day, as saves hold
// it), so starting twice on one day without claiming skips nothing.
#include <memory>
#include <optional>
#include <string>

#include "binding/property_table.h"
#include "binding/view_model.h"
#include "engine/time/local_date_time.h"
#include "meta/daily_reward/daily_reward_data.h"

namespace twofold {

// Bindable: "IsRewardReady" and "rewardIDReady" (the ready rung's id, empty when none).
class DailyReward : public Kelvor::MVVM::ViewModel::ComponentViewModel,
                    public Kelvor::MVVM::Binding::IBindable {
  public:
    const Kelvor::MVVM::Binding::PropertyTable& Properties() const override;
    std::string BindingName() const override;

    static constexpr const char* REWARD_CLAMP_DATETIME = "REWARD_CLAMP_DATETIME";
    static constexpr const char* CLAMP_INDEX = "CLAMP_INDEX";

    std::shared_ptr<DailyRewardData> rewardData;
    std::string lastClaimDateTime;
    engine::LocalDateTime today;
    bool isFirstTime = true;

    static DailyReward* Instance();

    bool IsRewardReady() const { return isRewardReady_; }
    void SetIsRewardReady(bool ready);
    const std::optional<std::string>& rewardIDReady() const { return rewardIdReady_; }
    std::string rewardIDReadyText() const { return rewardIdReady_.value_or(""); }
    void SetRewardIDReady(std::optional<std::string> id);

    static void ClaimToDay();
    static void ClaimToDay2X();
    static void ClaimToDay(int dayIndex);

    void ClaimData() { ClaimData(rewardData ? rewardData->claimToDayIndex : 0, 1); }
    void ClaimData(int dayIndex, int multi);
    void CheckRewards();
    void LoadCurrentTime(bool skipLoadToday);
    // Testing aid: the day after tomorrow of the last claim (or of now).
    void SetNextDay();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool isRewardReady_ = false;
    std::optional<std::string> rewardIdReady_;
};

}  // namespace twofold
