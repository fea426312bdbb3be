#pragma once
// The goal of a daily quest: progress in units toward `goalAmount`, each unit `goalValue` of the
// quest's measure, and the claimed flag. Progress lives in memory; its JSON is stored at claim.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/listeners/listener_list.h"
#include "base/numbers/big_number.h"

namespace twofold {

template <class T>
struct QuestSaveData {
    int32_t currentAmount = 0;  // completed units
    T currentValue{};           // toward the next unit
    bool IsClamp = false;       // claimed
};

class QuestGoal {
  public:
    virtual ~QuestGoal() = default;
    // True when the goal becomes reached; the negation of the claimed flag when that is set.
    Kelvor::Data::ListenerList<bool> OnClaimable;
    Kelvor::Data::ListenerList<> OnChanged;

    virtual bool IsClaim() const = 0;
    virtual bool IsReached() const = 0;
    virtual std::unique_ptr<QuestGoal> Clone() const = 0;  // targets and progress, no callbacks
    virtual void Clear() = 0;
    virtual std::string currentAmountToString() const = 0;
    virtual std::string amountToString() const = 0;
    virtual std::string goalValueToString() const = 0;
    virtual void SetClaim(bool claimed) = 0;
    virtual float GetProgress() const = 0;
    virtual nlohmann::json ToJson() const = 0;
};

class QuestGoalInt : public QuestGoal {
  public:
    int32_t goalAmount = 1;
    int32_t goalValue = 1;
    QuestSaveData<int32_t> saveData;

    bool IsClaim() const override { return saveData.IsClamp; }
    bool IsReached() const override { return saveData.IsClamp || saveData.currentAmount >= goalAmount; }
    std::unique_ptr<QuestGoal> Clone() const override;
    void Clear() override { saveData = {}; }
    std::string currentAmountToString() const override { return std::to_string(saveData.currentAmount); }
    std::string amountToString() const override { return std::to_string(goalAmount); }
    std::string goalValueToString() const override { return std::to_string(goalValue); }
    void SetClaim(bool claimed) override;
    float GetProgress() const override;
    nlohmann::json ToJson() const override;
    static std::unique_ptr<QuestGoalInt> FromJson(const nlohmann::json& j);

    // `isOverlap`: a value beyond one unit carries over into further units.
    void AddCurrentValue(int32_t value, bool isOverlap);
};

class QuestGoalBigNumber : public QuestGoal {
  public:
    int32_t goalAmount = 1;
    BigNumber goalValue = BigNumber::one;
    QuestSaveData<BigNumber> saveData;

    bool IsClaim() const override { return saveData.IsClamp; }
    bool IsReached() const override { return saveData.IsClamp || saveData.currentAmount >= goalAmount; }
    std::unique_ptr<QuestGoal> Clone() const override;
    void Clear() override { saveData = {}; }
    std::string currentAmountToString() const override { return std::to_string(saveData.currentAmount); }
    std::string amountToString() const override { return std::to_string(goalAmount); }
    // "if" at or past the end of the number scale, else the block's label.
    std::string goalValueToString() const override;
    void SetClaim(bool claimed) override;
    float GetProgress() const override;
    nlohmann::json ToJson() const override;
    static std::unique_ptr<QuestGoalBigNumber> FromJson(const nlohmann::json& j);

    // Returns whether a unit was completed.
    bool AddCurrentValue(BigNumber value);
};

}  // namespace twofold
