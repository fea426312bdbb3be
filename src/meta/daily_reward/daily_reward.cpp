/*
 * Works out at start whether a reward is ready and at which ladder position, then records and pays
 * the claim. Start runs LoadCurrentTime, which reads the stored claim time and index, and then
 * CheckRewards, which turns them into today's position in rewardData. The claim methods all end in
 * ClaimData, which stores that position, pays the coins and then signals OnClaimSuccess.
 */
#include "meta/daily_reward/daily_reward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "game_core/wallet.h"
#include "ui/loading/ui_coin_fx.h"

namespace twofold {
namespace {

engine::Ref<DailyReward>& InstanceRef() {
    static engine::Ref<DailyReward> instance;
    return instance;
}

// A claim dated later than today, as after the clock was set back, also counts: claimed on day 10
// with today at day 9, nothing is ready until day 11.
bool SameOrLaterDay(const engine::LocalDateTime& a, const engine::LocalDateTime& b) {
    return a.DayNumber() >= b.DayNumber();
}

}  // namespace

const Kelvor::MVVM::Binding::PropertyTable& DailyReward::Properties() const {
    static const Kelvor::MVVM::Binding::PropertyTable table =
        Kelvor::MVVM::Binding::PropertyTable::Of<DailyReward>()
            .Property("IsRewardReady", &DailyReward::IsRewardReady, nullptr)
            .Property("rewardIDReady", &DailyReward::rewardIDReadyText, nullptr);
    return table;
}

std::string DailyReward::BindingName() const {
    return gameObject()->name();
}

DailyReward* DailyReward::Instance() {
    return InstanceRef().Get();
}

void DailyReward::Awake() {
    if (!InstanceRef()) InstanceRef() = engine::Ref<DailyReward>(this);
    if (!rewardData) rewardData = std::make_shared<DailyRewardData>();
}

void DailyReward::Start() {
    LoadCurrentTime(false);
    CheckRewards();
}

void DailyReward::OnDestroy() {
    if (InstanceRef().Get() == this) InstanceRef() = {};
}

void DailyReward::SetIsRewardReady(bool ready) {
    isRewardReady_ = ready;
    NotifyPropertyChanged("IsRewardReady");
}

// Stores the id before the flag is announced, so a listener reading both sees the new id. No id,
// or an empty one, means not ready.
void DailyReward::SetRewardIDReady(std::optional<std::string> id) {
    rewardIdReady_ = std::move(id);
    SetIsRewardReady(rewardIdReady_ && !rewardIdReady_->empty());
    if (isRewardReady_) NotifyPropertyChanged("rewardIDReady");
}

// With skipLoadToday the date in `today` stays, for instance one set by SetNextDay. An unparsable
// time has to set isFirstTime, because CheckRewards otherwise dereferences the parsed value
// untested.
void DailyReward::LoadCurrentTime(bool skipLoadToday) {
    if (!skipLoadToday) today = engine::LocalClock::Now();
    lastClaimDateTime = engine::PlayerPrefs::GetString(REWARD_CLAMP_DATETIME);
    isFirstTime = lastClaimDateTime.empty();
    if (!isFirstTime && !engine::LocalDateTime::Parse(lastClaimDateTime)) {
        engine::Debug::LogWarning("DailyReward: the stored claim time \"" + lastClaimDateTime +
                                  "\" is not a date-time; taken as never claimed");
        isFirstTime = true;
    }
    rewardData->claimToDayIndex = engine::PlayerPrefs::GetInt(CLAMP_INDEX, 0);
}

// Needs LoadCurrentTime before each run: the index moves in memory, so a second run without
// reloading would advance it again. A stored 2 becomes 3 on a later day; with seven entries a
// stored 6 becomes 7 and the last entry is ready again. When today is already claimed, the index
// stays at the claimed position.
void DailyReward::CheckRewards() {
    DailyRewardData& data = *rewardData;
    rewardIdReady_.reset();
    data.claimToday = false;
    const int last = static_cast<int>(data.datas.size()) - 1;
    if (last < 0) {
        SetIsRewardReady(false);
        return;
    }
    std::string ready;
    if (isFirstTime) {
        data.claimToDayIndex = 0;
        ready = data.datas[0].id;
    } else {
        const engine::LocalDateTime claimed = *engine::LocalDateTime::Parse(lastClaimDateTime);
        if (SameOrLaterDay(claimed, today)) {
            data.claimToday = true;
            SetIsRewardReady(false);
            engine::Debug::Log("DailyReward: claimed today");
            return;
        }
        // Stored only by the claim, so the position moves once per claimed day.
        data.claimToDayIndex = std::max(0, data.claimToDayIndex) + 1;
        ready = data.datas[std::min(data.claimToDayIndex, last)].id;
    }
    SetRewardIDReady(ready);
    engine::Debug::Log("DailyReward: ready " + ready);
}

void DailyReward::ClaimData(int dayIndex, int multi) {
    DailyRewardData& data = *rewardData;
    const int last = static_cast<int>(data.datas.size()) - 1;
    if (!isRewardReady_ || last < 0) return;
    // Only today's position pays; a request for the last day passes once the ladder is that far.
    if (data.claimToday || (dayIndex != data.claimToDayIndex && dayIndex < last)) return;
    // With seven entries and position 3, a request for 3 passes, 2 fails above and 6 fails here.
    // At position 8, both 8 and 6 pass and pay the last entry.
    if (dayIndex >= last && data.claimToDayIndex < last) return;
    const std::string now = today.ToText();
    // The claim record and the coins it pays are saved in one commit.
    const engine::SaveWriter::Transaction joint;
    // The transaction lasts until the method returns, so the wallet's Earn has to stay inside this
    // scope.
    engine::PlayerPrefs::SetString(REWARD_CLAMP_DATETIME, now);
    engine::PlayerPrefs::SetInt(CLAMP_INDEX, data.claimToDayIndex);
    lastClaimDateTime = now;
    isFirstTime = false;
    engine::Debug::Log("Clamp DateTime:" + now);
    data.claimToday = true;
    SetRewardIDReady(std::nullopt);
    const float reward = data.datas[std::clamp(dayIndex, 0, last)].reward;
    // The fraction is dropped before doubling: 50.9 pays 100, not 101.
    Wallet::Player().Earn(multi * static_cast<int32_t>(std::trunc(reward)), "the daily reward");
    Kelvor::UI::UICoinFx::Emit(10);
    // Comes last, so listeners find the day already marked as claimed.
    data.OnClaimSuccess.Invoke(data.claimToDayIndex >= last);
}

void DailyReward::ClaimToDay() {
    if (DailyReward* d = Instance()) d->ClaimData(d->rewardData->claimToDayIndex, 1);
}

void DailyReward::ClaimToDay2X() {
    if (DailyReward* d = Instance()) d->ClaimData(d->rewardData->claimToDayIndex, 2);
}

void DailyReward::ClaimToDay(int dayIndex) {
    if (DailyReward* d = Instance()) d->ClaimData(dayIndex, 1);
}

void DailyReward::SetNextDay() {
    const auto claimed = engine::LocalDateTime::Parse(lastClaimDateTime);
    today = (claimed ? *claimed : engine::LocalClock::Now()).AddDays(2);
}

}  // namespace twofold
