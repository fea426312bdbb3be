/*
 * Follows one booster's owned count in the profile and turns a tap into a request that is paid for
 * later. Each count report sets isAvailable, which decides whether UseItem checks the coins and
 * whether OnUseSuccess takes an item or coins. Nothing is deducted at the tap itself, so a request
 * that fails or is cancelled costs nothing.
 */
#include "gameplay/screens/ui_player_item.h"

#include <fmt/format.h>

#include <cmath>

#include "data/data_manager.h"
#include "engine/log/log.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {

constexpr float kToastSeconds = 3;
const std::string kOutOfCoins = "Out of coins!";

std::string PriceText(float cost) {
    return fmt::format("{}", cost);
}

// Coins are whole numbers; a fractional price is rounded up so the player never pays less.
int32_t CostInCoins(float cost) {
    // For example 2.5 becomes 3, while 3.0 stays 3.
    return static_cast<int32_t>(std::ceil(cost));
}

}  // namespace

void UIPlayerItem::Awake() {
    amountListener_ = engine::Delegate<void(int32_t)>::Bind(this, &UIPlayerItem::OnChanged);
    if (auto* b = button.Get()) b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIPlayerItem::UseItem));
}

void UIPlayerItem::OnEnable() {
    // Looked up by id once and then kept; while it is still empty, the next enable tries again.
    if (!data && boosterDatas) data = boosterDatas->GetItem(id);
    // Runs before the registration because it writes the price into textAmount, the label that
    // also shows the count; run later, it could cover a count just reported.
    UpdateData();
    if (PlayerStatistics* profile = DataManager::playerStatistics())
        listening_ = profile->RegisterListener<int32_t>(id, amountListener_, true);
}

void UIPlayerItem::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (PlayerStatistics* profile = DataManager::playerStatistics())
        profile->RemoveListener<int32_t>(id, amountListener_);
}

void UIPlayerItem::OnChanged(int32_t amount) {
    UpdateButton(amount);
}

void UIPlayerItem::UpdateButton(int32_t amount) {
    currentAmount = amount;
    // Zero and negative counts are treated alike, as none owned. Without booster data the price is
    // left blank.
    if (amount <= 0) {
        if (auto* t = textAmount.Get()) t->text = data ? PriceText(data->cost) : "";
        if (auto* c = coinIcon.Get()) c->SetActive(true);
        isAvailable = false;
    } else {
        if (auto* t = textAmount.Get()) t->text = std::to_string(amount);
        if (auto* c = coinIcon.Get()) c->SetActive(false);
        isAvailable = true;
    }
}

void UIPlayerItem::UseItem() {
    if (!data) {
        engine::Debug::LogError("Item Not Found: " + id);
        return;
    }
    // An owned item needs no coins, so the check is skipped. Otherwise a missing profile or a
    // failed read refuses the tap just as too few coins do.
    if (!isAvailable) {
        int32_t coins = 0;
        PlayerStatistics* profile = DataManager::playerStatistics();
        const bool read = profile && profile->Get<int32_t>(PlayerStatisticsIds::COIN, coins);
        currentCoin = coins;
        if (!read || coins < CostInCoins(data->cost)) {
            Kelvor::UI::UIManager::ShowToast(kOutOfCoins, ToastType::Warning, kToastSeconds);
            return;
        }
    }
    engine::Ref<UIPlayerItem> self(this);
    OnUse.Invoke([self](ProcessResult result) {
        if (UIPlayerItem* item = self.Get()) item->OnUseSuccess(std::move(result));
    });
}

// Receives every status, not only success. Doing and Cancel change nothing, so a requester can
// report Doing first and Success later.
void UIPlayerItem::OnUseSuccess(ProcessResult result) {
    switch (result.status) {
        case ProcessResult::Status::Error:
            Kelvor::UI::UIManager::ShowToast(result.message, ToastType::Warning, kToastSeconds);
            break;
        case ProcessResult::Status::Success:
            // Owned items go first: with two owned, one is taken and no coins; with none owned and
            // a cost of 2.5, 3 coins are taken.
            if (isAvailable)
                DataManager::AddItem(id, -1);
            else if (data)
                DataManager::AddCoinAndSave(-CostInCoins(data->cost));
            break;
        case ProcessResult::Status::Doing:
        case ProcessResult::Status::Cancel:
            break;
    }
}

void UIPlayerItem::UpdateData() {
    if (!data) {
        engine::Debug::LogError("Item Not Found: " + id);
        return;
    }
    if (auto* i = icon.Get()) i->text = data->icon;
    if (auto* t = textAmount.Get()) t->text = PriceText(data->cost);
}

}  // namespace twofold
