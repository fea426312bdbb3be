/*
 * Keeps one booster button in step with the player's owned count. OnEnable finds the booster's
 * data, paints its glyph and price, then listens to the profile field named by id; changes pass
 * through OnChanged to UpdateButton, which picks count or price. OnDisable stops listening, and a
 * tap only raises OnUse.
 */
#include "gameplay/screens/ui_player_item.h"

#include <fmt/format.h>

#include "data/data_manager.h"
#include "engine/log/log.h"

namespace twofold {

namespace {

std::string PriceText(float cost) {
    return fmt::format("{}", cost);
}

}  // namespace

void UIPlayerItem::Awake() {
    // Kept as a member because OnDisable must hand RemoveListener the same delegate that was
    // registered.
    amountListener_ = engine::Delegate<void(int32_t)>::Bind(this, &UIPlayerItem::OnChanged);
    if (auto* b = button.Get()) b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIPlayerItem::UseItem));
}

void UIPlayerItem::OnEnable() {
    if (!data && boosterDatas) data = boosterDatas->GetItem(id);
    // Comes before the registration: it writes the price into textAmount and would cover a count
    // the listener had already put there.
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
    // A negative count is treated like zero: price and coin. A count of 3 shows "3" without the
    // coin.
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
    // isAvailable is not checked here, so a tap with none owned is still passed on.
    OnUse.Invoke();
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
