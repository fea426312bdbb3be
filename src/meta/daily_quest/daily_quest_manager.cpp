/*
 * Runs the daily quests: it works out which day it is, sets the goals for it, feeds game events
 * into them and pays out claims. Start calls Init, SetupQuest and RegisterListeners in that order,
 * each using what the one before left behind. Events raise a goal's progress, the goals' shared
 * callback recounts "complete all" and the badge, and ClaimEntry stores a claimed goal, which
 * SetupQuest reads back on a later start the same day.
 */
#include "meta/daily_quest/daily_quest_manager.h"

#include <algorithm>
#include <cmath>

#include "data/data_manager.h"
#include "data/player_statistics.h"
#include "engine/core/game_object.h"
#include "engine/io/save_writer.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "meta/daily_quest/reward_manager.h"

namespace twofold {
namespace {

// A function-local static is built at its first use, so the order in which other statics are set
// up does not matter.
engine::Ref<DailyQuestManager>& InstanceRef() {
    static engine::Ref<DailyQuestManager> instance;
    return instance;
}

// Events are known by the hash of their name, so registering and removing must spell the name the
// same way.
int32_t EventId(const char* name) {
    return GameEventID::Hash(name);
}

// A stored date-time in another form counts as missing.
std::string StoredDateTime(const char* key) {
    std::string text = engine::PlayerPrefs::GetString(key);
    if (!text.empty() && !engine::LocalDateTime::Parse(text)) {
        engine::Debug::LogWarning("DailyQuestManager: the stored \"" + std::string(key) + "\" \"" + text +
                                  "\" is not a date-time; taken as missing");
        text.clear();
    }
    // What leaves here is either empty or parses as a date-time. Init relies on that when it
    // dereferences the parse results.
    return text;
}

// Twice the highest block made, and at least 512.
BigNumber CreateBlockTarget() {
    // Stays at zero when there are no statistics yet, which leads to the smallest target. A
    // highest block of 64 gives 512, one of 1024 gives 2048.
    BigNumber high = BigNumber::zero;
    if (PlayerStatistics* p = DataManager::playerStatistics())
        p->Get<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, high);
    return (high < BigNumber(256, 0) ? BigNumber(256, 0) : high) * 2.0;
}

}  // namespace

const Kelvor::MVVM::Binding::PropertyTable& DailyQuestManager::Properties() const {
    static const Kelvor::MVVM::Binding::PropertyTable table =
        Kelvor::MVVM::Binding::PropertyTable::Of<DailyQuestManager>().Property(
            "hasClampable", &DailyQuestManager::hasClampable, nullptr);
    return table;
}

std::string DailyQuestManager::BindingName() const {
    return gameObject()->name();
}

DailyQuestManager* DailyQuestManager::Instance() {
    return InstanceRef().Get();
}

// The pointer stays owned by the manager and is null while there is no instance.
DailyQuestData* DailyQuestManager::questDatas() {
    DailyQuestManager* m = Instance();
    return m && m->quests ? m->quests.get() : nullptr;
}

// For example "DailyQuestData_MergeBlock". The quest's name is part of the saved key, so renaming
// a quest would lose the claim stored for it.
std::string DailyQuestManager::StoredKey(QuestID id) {
    return "DailyQuestData_" + std::string(QuestIDName(id));
}

// Bindings are told only when the value really changes; going from two claimable quests to one
// raises no notice.
void DailyQuestManager::SetHasClampable(bool value) {
    if (value == hasClaimable_) return;
    hasClaimable_ = value;
    NotifyPropertyChanged("hasClampable");
}

void DailyQuestManager::SetClampableCount(int value) {
    claimableCount_ = value;
    SetHasClampable(value > 0);
}

void DailyQuestManager::Awake() {
    // The first manager to wake becomes the instance, and a later one does not replace it.
    if (!InstanceRef()) InstanceRef() = engine::Ref<DailyQuestManager>(this);
    if (!quests) quests = std::make_shared<DailyQuestData>();
    engine::Ref<DailyQuestManager> self(this);
    // Kept in a member because SetupQuest adds this same delegate to the goals. The lambda holds a
    // Ref and checks it, since a goal's callback may be called when the manager is gone.
    onClaimable_ = engine::Delegate<void(bool)>::FromCallable([self](bool reached) {
        if (DailyQuestManager* m = self.Get()) m->OnQuestClaimable(reached);
    });
    // The quests may be set up before the saved profile is read.
    onProfileLoaded_ = engine::Delegate<void()>::FromCallable([self] {
        if (DailyQuestManager* m = self.Get()) m->SetCreateBlockTarget();
    });
    DataManager::OnProfileLoaded.Add(onProfileLoaded_);
}

// Renews the target once the profile is loaded, as SetupQuest may have had no highest block to go
// by. A claimed goal keeps the target it was claimed with.
void DailyQuestManager::SetCreateBlockTarget() {
    if (!quests || quests->datas.size() != kQuestCount) return;
    DailyQuestData::Data& d = quests->datas[static_cast<size_t>(QuestID::CreateBlock)];
    auto* goal = dynamic_cast<QuestGoalBigNumber*>(d.goal.get());
    if (!goal || d.isClaim()) return;
    goal->goalValue = CreateBlockTarget();
}

// Init supplies the day count and the new-day flag for SetupQuest, and SetupQuest restores the
// claims that decide which listeners are needed. The loaded flag is set before OnLoadDone, so its
// handlers already see it.
void DailyQuestManager::Start() {
    Init(false);
    SetupQuest();
    RegisterListeners();
    isLoaded = true;
    OnLoadDone.Invoke();
}

void DailyQuestManager::OnDestroy() {
    RemoveListeners();
    DataManager::OnProfileLoaded.Remove(onProfileLoaded_);
    // Only the manager that is the instance clears it; a second one being destroyed leaves the
    // first in place.
    if (InstanceRef().Get() == this) InstanceRef() = {};
}

void DailyQuestManager::Init(bool skipSetToday) {
    // With skipSetToday the caller's value of today is used in place of the clock.
    if (!skipSetToday) today = engine::LocalClock::Now();
    firstDateTime = StoredDateTime(QUEST_DATETIME);
    isFirstTime = firstDateTime.empty();
    lastDateTime = StoredDateTime(QUEST_LASTDATETIME);
    if (isFirstTime) {
        firstDateTime = today.ToText();
        engine::PlayerPrefs::SetString(QUEST_DATETIME, firstDateTime);
    }
    // A missing last day is taken as today, so a first run is not a new day; today's date is then
    // stored at the end.
    if (lastDateTime.empty()) lastDateTime = today.ToText();
    engine::LocalDateTime first = *engine::LocalDateTime::Parse(firstDateTime);
    const engine::LocalDateTime last = *engine::LocalDateTime::Parse(lastDateTime);
    // The day count restarts with each later calendar year; a clock set back restarts nothing.
    if (today.year > first.year) {
        first = today;
        firstDateTime = today.ToText();
        engine::PlayerPrefs::SetString(QUEST_DATETIME, firstDateTime);
    }
    // Counts calendar days from the first: started on 3 March, 5 March gives 2. A clock set back
    // before the first day gives 0, which keeps the remainders in SetupQuest from going negative.
    dayCount = static_cast<int>(std::max(0LL, today.DayNumber() - first.DayNumber()));
    SetClampableCount(0);
    // Only a later calendar date is a new day. The last day stored only moves forward: a clock set
    // back and then forward again reaches a day the quests were already renewed on.
    isNewDay = today.DayNumber() > last.DayNumber();
    if (today.DayNumber() >= last.DayNumber())
        engine::PlayerPrefs::SetString(QUEST_LASTDATETIME, today.ToText());
}

void DailyQuestManager::SetupQuest() {
    const int count = static_cast<int>(quests->datas.size());
    for (DailyQuestData::Data& d : quests->datas) {
        d.rewardId = PlayerStatisticsIds::COIN;
        if (auto* g = dynamic_cast<QuestGoalInt*>(d.goal.get())) {
            g->goalValue = 1;
            switch (d.id) {
                case QuestID::CompleteAll:
                    // Every quest but this one: 4 of the 5.
                    g->goalAmount = count - 1;
                    d.description = locale::Msg("Complete all quests");
                    break;
                case QuestID::MergeBlock:
                    // Cycles over three days: 200, 300, 400, then 200 again.
                    g->goalAmount = 200 + (dayCount % 3) * 100;
                    d.description =
                        locale::MsgN("Merge {count} block", "Merge {count} blocks", g->goalAmount);
                    break;
                case QuestID::UseBooster:
                    g->goalAmount = 2;
                    d.description = locale::Msg("Use boosters twice");  // the goal is always two
                    break;
                case QuestID::WatchVideoAds:
                    g->goalAmount = 1 + dayCount % 2;
                    d.description = locale::MsgN("Watch a video", "Watch {count} videos", g->goalAmount);
                    // Replaces the amount read from the configuration, so the pay follows the
                    // number of videos: 60 for one, 120 for two.
                    d.rewardAmount = 60.0f * static_cast<float>(g->goalAmount);
                    break;
                // Normally handled by the branch below, as this quest's goal is a
                // QuestGoalBigNumber.
                case QuestID::CreateBlock:
                    break;
            }
        } else if (auto* b = dynamic_cast<QuestGoalBigNumber*>(d.goal.get())) {
            b->goalValue = CreateBlockTarget();
            b->goalAmount = 1;
            d.description = locale::Msg("Create the block");
        }
        const std::string key = StoredKey(d.id);
        // The stored claim has to go before it is read further down, or yesterday's claim would be
        // restored over the fresh goal.
        if (isNewDay) {
            d.goal->Clear();
            engine::PlayerPrefs::DeleteKey(key);
        }
        d.goal->OnClaimable.Add(onClaimable_);
        const std::string stored = engine::PlayerPrefs::GetString(key);
        if (stored.empty()) continue;
        // The goal as it was claimed today; its callbacks start empty.
        std::unique_ptr<QuestGoal> loaded;
        if (auto json = engine::JsonUtility::Parse(stored)) {
            if (d.id == QuestID::CreateBlock)
                loaded = QuestGoalBigNumber::FromJson(*json);
            else
                loaded = QuestGoalInt::FromJson(*json);
        }
        // Replaces the whole goal, so the amounts set above give way to those it was claimed with.
        // Stored text that cannot be read leaves the fresh goal in use.
        if (loaded)
            d.goal = std::move(loaded);
        else
            engine::Debug::LogWarning("DailyQuestManager: the stored " + key +
                                      " is not a quest goal; ignored");
    }
}

// Null for an id outside the list, and for CreateBlock, whose goal is of the other type.
QuestGoalInt* DailyQuestManager::IntGoal(QuestID id) {
    const auto i = static_cast<size_t>(id);
    if (!quests || i >= quests->datas.size()) return nullptr;
    return dynamic_cast<QuestGoalInt*>(quests->datas[i].goal.get());
}

void DailyQuestManager::RegisterListeners() {
    // Below this the list is indexed by QuestID without further checks, so it must hold all the
    // quests.
    if (!quests || quests->datas.size() != kQuestCount) return;
    engine::Ref<DailyQuestManager> self(this);
    // A quest already claimed or waiting for its claim needs no more progress, so it gets no
    // listener.
    auto open = [this](QuestID id) {
        const DailyQuestData::Data& d = quests->datas[static_cast<size_t>(id)];
        return !d.isClaim() && !d.isClaimable();
    };
    // Each listener leaves its event once its quest is claimable.
    auto intListener = [self](QuestID id, bool overlap, GameEvent<int32_t> DailyQuestManager::*slot,
                              const char* event) {
        // The slot is a pointer to the member that will hold this very event. It is read only when
        // the event fires, after the member has been assigned, and so the handler can remove
        // itself.
        return GameEvent<int32_t>::FromCallable([self, id, overlap, slot, event](int32_t value) {
            DailyQuestManager* m = self.Get();
            if (!m) return;
            QuestGoalInt* g = m->IntGoal(id);
            if (!g) return;
            g->AddCurrentValue(value, overlap);
            // Checked after the value is added, so the event that completes the quest is also the
            // last one it receives.
            if (m->quests->datas[static_cast<size_t>(id)].isClaimable())
                GameEventManager::RemoveInt(EventId(event), m->*slot);
        });
    };
    if (open(QuestID::MergeBlock)) {
        // The member is assigned before registering, because both the handler and RemoveListeners
        // use it to take the listener off.
        onMerged_ = intListener(QuestID::MergeBlock, true, &DailyQuestManager::onMerged_, "MergedCell");
        GameEventManager::RegisterInt(EventId("MergedCell"), onMerged_);
    }
    if (open(QuestID::UseBooster)) {
        onBooster_ = intListener(QuestID::UseBooster, false, &DailyQuestManager::onBooster_, "UseBooster");
        GameEventManager::RegisterInt(EventId("UseBooster"), onBooster_);
    }
    if (open(QuestID::WatchVideoAds)) {
        onVideo_ = intListener(QuestID::WatchVideoAds, false, &DailyQuestManager::onVideo_, "WatchVideoAds");
        GameEventManager::RegisterInt(EventId("WatchVideoAds"), onVideo_);
    }
    if (open(QuestID::CreateBlock)) {
        // Has its own handler because the event carries a BigNumber, which the goal receives as
        // the value of the created block.
        onCreated_ = GameEvent<BigNumber>::FromCallable([self](BigNumber value) {
            DailyQuestManager* m = self.Get();
            if (!m) return;
            DailyQuestData::Data& d = m->quests->datas[static_cast<size_t>(QuestID::CreateBlock)];
            if (auto* g = dynamic_cast<QuestGoalBigNumber*>(d.goal.get())) g->AddCurrentValue(value);
            if (d.isClaimable()) GameEventManager::RemoveBigNumber(EventId("BlockCreate"), m->onCreated_);
        });
        GameEventManager::RegisterBigNumber(EventId("BlockCreate"), onCreated_);
    }
}

// Names and members must match those in RegisterListeners. Handlers that already left their event
// are removed again here without a check.
void DailyQuestManager::RemoveListeners() {
    GameEventManager::RemoveInt(EventId("MergedCell"), onMerged_);
    GameEventManager::RemoveInt(EventId("UseBooster"), onBooster_);
    GameEventManager::RemoveInt(EventId("WatchVideoAds"), onVideo_);
    GameEventManager::RemoveBigNumber(EventId("BlockCreate"), onCreated_);
}

void DailyQuestManager::OnQuestClaimable(bool reached) {
    if (!reached) return;
    QuestGoalInt* all = IntGoal(QuestID::CompleteAll);
    // Once "complete all" is reached or claimed there is nothing to recount. This also ends the
    // nested call if that goal's own callback, which is this same method, fires during the loop
    // below.
    if (!all || all->IsClaim() || all->IsReached()) return;
    // Progress is recounted from zero each time, so repeated calls do not count a quest twice.
    all->saveData.currentAmount = 0;
    int claimable = 0;
    // Starts at 1 to leave out "complete all" itself. With one quest claimed and two claimable,
    // three count towards it while the badge shows 2.
    for (size_t i = 1; i < quests->datas.size(); ++i) {
        const DailyQuestData::Data& d = quests->datas[i];
        if (d.isClaimable() || d.isClaim()) all->AddCurrentValue(1, false);
        if (d.isClaimable()) ++claimable;
    }
    // A reached "complete all" waits for its claim too, so the badge stays until it is taken.
    if (quests->datas[0].isClaimable()) ++claimable;
    SetClampableCount(claimable);
}

void DailyQuestManager::Claim(DailyQuestData::Data& data) {
    if (DailyQuestManager* m = Instance()) m->ClaimEntry(data);
}

void DailyQuestManager::ClaimEntry(DailyQuestData::Data& data) {
    // A second claim of the same quest ends here, so its reward is paid once.
    if (!data.isClaimable() || data.isClaim()) return;
    engine::Debug::Log("Clamp: " + std::string(QuestIDName(data.id)) +
                       " reward: " + std::to_string(static_cast<int>(data.rewardAmount)));
    // The quest's claim and the coins it pays are saved in one commit.
    const engine::SaveWriter::Transaction joint;
    // Set before the goal is written out, so that the stored JSON carries the claim. The
    // transaction above lasts to the end of the method and therefore covers both this write and
    // the reward.
    data.goal->SetClaim(true);
    engine::PlayerPrefs::SetString(StoredKey(data.id), data.goal->ToJson().dump());
    // The amount is a float, and its fraction is dropped. The limit of 1,000,000 in FromJson keeps
    // it well inside int32.
    RewardManager::AddReward(data.rewardId, static_cast<int32_t>(std::trunc(data.rewardAmount)));
    // Takes one off instead of recounting, and stops at 0.
    SetClampableCount(std::max(0, claimableCount_ - 1));
}

void DailyQuestManager::ResetDateTime() {
    // The next Init then finds no first day and counts from its own today, so the targets start
    // over at day 0. The last day stays stored, and with it the test for a new day.
    engine::PlayerPrefs::DeleteKey(QUEST_DATETIME);
}

void DailyQuestManager::ResetData() {
    // Clears the goals in memory together with their stored claims, so neither can bring the other
    // back. The stored dates are left alone.
    for (DailyQuestData::Data& d : quests->datas) {
        d.goal->Clear();
        engine::PlayerPrefs::DeleteKey(StoredKey(d.id));
    }
}

}  // namespace twofold
