/*
 * Implements the two kinds of goal, one measured in plain integers and one in big numbers.
 * Progress collects in a current value until it reaches the unit size, which completes a unit;
 * enough units make the goal reached. Each change is announced through the goal's listener lists
 * after the state is updated, so listeners can read the goal directly. The JSON written here is
 * read back field by field, and one missing or ill-typed field rejects the whole goal.
 */
#include "meta/daily_quest/quest_goal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numbers/game_block_extension.h"

namespace twofold {
namespace {

float Progress(int32_t current, int32_t goal) {
    // A goal of zero or less counts as full, which also avoids dividing by zero; 50 of 200 gives
    // 0.25.
    if (goal <= 0) return 1;
    return std::clamp(static_cast<float>(current) / static_cast<float>(goal), 0.0f, 1.0f);
}

bool ReadInt(const nlohmann::json& j, const char* key, int32_t& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    // Read as 64 bits first so that the range test sees a value such as 3000000000 before it is
    // narrowed. On failure `out` keeps its old value.
    const auto v = it->get<int64_t>();
    if (v < 0 || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

nlohmann::json BigJson(const BigNumber& b) {
    return {{"Value", b.Value}, {"exponent", b.exponent}};
}

bool ReadBig(const nlohmann::json& j, const char* key, BigNumber& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return false;
    const auto v = it->find("Value");
    const auto e = it->find("exponent");
    if (v == it->end() || e == it->end() || !v->is_number() || !e->is_number_integer()) return false;
    const double value = v->get<double>();
    // A negative or non-finite mantissa is refused; the exponent may have either sign.
    if (!std::isfinite(value) || value < 0) return false;
    out = BigNumber(value, e->get<int64_t>());
    return true;
}

}  // namespace

std::unique_ptr<QuestGoal> QuestGoalInt::Clone() const {
    auto c = std::make_unique<QuestGoalInt>();
    c->goalAmount = goalAmount;
    c->goalValue = goalValue;
    c->saveData = saveData;
    return c;
}

void QuestGoalInt::SetClaim(bool claimed) {
    // The flag changes before the callbacks run, because rows redraw from the goal's own state.
    saveData.IsClamp = claimed;
    OnClaimable.Invoke(!claimed);
}

float QuestGoalInt::GetProgress() const {
    return Progress(saveData.currentAmount, goalAmount);
}

// A reached goal takes no more progress, so the claimable signal is sent once per goal until it is
// cleared.
void QuestGoalInt::AddCurrentValue(int32_t value, bool isOverlap) {
    if (IsClaim() || IsReached()) return;
    saveData.currentValue += value;
    if (saveData.currentValue >= goalValue) {
        saveData.currentAmount += 1;
        saveData.currentValue = 0;
        if (isOverlap && !IsReached()) {
            // The first unit is already counted, so only the excess is split. With a unit of 1, a
            // value of 3 leaves 2, adds two more units and keeps 2 % 1 = 0.
            const int32_t rest = value - goalValue;
            if (rest > 0) {
                if (goalValue != 0) saveData.currentAmount += rest / goalValue;
                // Excess past the goal is dropped: at 198 of 200 a value of 5 makes 199, then 203,
                // cut to 200.
                saveData.currentAmount = std::clamp(saveData.currentAmount, 0, goalAmount);
                saveData.currentValue = goalValue != 0 ? rest % goalValue : rest;
            }
        }
    }
    // Listeners redraw the progress first and then learn that the goal is reached.
    OnChanged.Invoke();
    if (IsReached()) OnClaimable.Invoke(true);
}

// The keys must stay the same as those FromJson looks up, or claims stored earlier are no longer
// read.
nlohmann::json QuestGoalInt::ToJson() const {
    return {{"goalAmount", goalAmount},
            {"goalValue", goalValue},
            {"saveData",
             {{"currentAmount", saveData.currentAmount},
              {"currentValue", saveData.currentValue},
              {"IsClamp", saveData.IsClamp}}}};
}

std::unique_ptr<QuestGoalInt> QuestGoalInt::FromJson(const nlohmann::json& j) {
    auto p = std::make_unique<QuestGoalInt>();
    QuestGoalInt& g = *p;
    if (!j.is_object() || !ReadInt(j, "goalAmount", g.goalAmount) || !ReadInt(j, "goalValue", g.goalValue))
        return nullptr;
    const auto s = j.find("saveData");
    if (s == j.end() || !s->is_object() || !ReadInt(*s, "currentAmount", g.saveData.currentAmount) ||
        !ReadInt(*s, "currentValue", g.saveData.currentValue) || !ReadBool(*s, "IsClamp", g.saveData.IsClamp))
        return nullptr;
    // The goal returned has empty listener lists; whoever installs it must add callbacks again.
    return p;
}

std::unique_ptr<QuestGoal> QuestGoalBigNumber::Clone() const {
    auto c = std::make_unique<QuestGoalBigNumber>();
    c->goalAmount = goalAmount;
    c->goalValue = goalValue;
    c->saveData = saveData;
    return c;
}

std::string QuestGoalBigNumber::goalValueToString() const {
    // The quest row compares against this exact text to choose its special look, so the two have
    // to change together.
    if (goalValue.IsInfinity()) return "if";
    return GameBlockExtension::To2048String(goalValue);
}

void QuestGoalBigNumber::SetClaim(bool claimed) {
    saveData.IsClamp = claimed;
    OnClaimable.Invoke(!claimed);
}

float QuestGoalBigNumber::GetProgress() const {
    return Progress(saveData.currentAmount, goalAmount);
}

// Values below the unit size only add to the current value, return false and fire no callback.
// OnChanged fires when a unit completes, followed by OnClaimable if that reaches the goal.
bool QuestGoalBigNumber::AddCurrentValue(BigNumber value) {
    if (IsClaim() || IsReached()) return false;
    saveData.currentValue = saveData.currentValue + value;
    if (saveData.currentValue < goalValue) return false;
    saveData.currentAmount += 1;
    OnChanged.Invoke();
    if (IsReached()) OnClaimable.Invoke(true);
    return true;
}

nlohmann::json QuestGoalBigNumber::ToJson() const {
    return {{"goalAmount", goalAmount},
            {"goalValue", BigJson(goalValue)},
            {"saveData",
             {{"currentAmount", saveData.currentAmount},
              {"currentValue", BigJson(saveData.currentValue)},
              {"IsClamp", saveData.IsClamp}}}};
}

// Differs from the integer goal in that the unit size and current value are objects with a
// mantissa and an exponent.
std::unique_ptr<QuestGoalBigNumber> QuestGoalBigNumber::FromJson(const nlohmann::json& j) {
    auto p = std::make_unique<QuestGoalBigNumber>();
    QuestGoalBigNumber& g = *p;
    if (!j.is_object() || !ReadInt(j, "goalAmount", g.goalAmount) || !ReadBig(j, "goalValue", g.goalValue))
        return nullptr;
    const auto s = j.find("saveData");
    if (s == j.end() || !s->is_object() || !ReadInt(*s, "currentAmount", g.saveData.currentAmount) ||
        !ReadBig(*s, "currentValue", g.saveData.currentValue) || !ReadBool(*s, "IsClamp", g.saveData.IsClamp))
        return nullptr;
    return p;
}

}  // namespace twofold
