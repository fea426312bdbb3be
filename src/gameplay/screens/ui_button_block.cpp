/*
 * Shows one start block with its price and handles choosing it. Awake fills in the price and Start
 * paints the tile, so price and blockValue must be set before those run. A click writes the value
 * to the profile as BLOCKHIGHT and charges the coins on the first paid click after each enabling.
 */
#include "gameplay/screens/ui_button_block.h"

#include "base/numbers/game_block_extension.h"
#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/screens/screen_pieces.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {
constexpr float kToastSeconds = 2;
}

engine::GameObject* UIButtonBlock::PriceTag() const {
    engine::Text* t = textPrice.Get();
    if (!t) return nullptr;
    // Hiding the parent takes whatever else sits in the tag along with the text; a text without a
    // parent stands for the tag itself.
    engine::GameObject* parent = t->gameObject()->parent();
    return parent ? parent : t->gameObject();
}

void UIButtonBlock::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIButtonBlock::OnClick));
    if (auto* t = textPrice.Get()) t->text = price > 0 ? std::to_string(price) : kFree;
    if (auto* c = priceCoin.Get()) c->SetActive(price > 0);
}

void UIButtonBlock::Start() {
    const engine::Color color = CellColorConfigs::Active().GetColor(blockValue);
    if (auto* image = blockImage.Get()) {
        image->color = color;
        image->shadowColor = CellColorConfigs::GetShadowColor(color);  // the tile's own lip
    }
    if (auto* shadow = blockShadow.Get()) shadow->color = CellColorConfigs::GetShadowColor(color);
    if (auto* t = blockText.Get()) {
        t->text = GameBlockExtension::To2048String(blockValue);
        t->color = GameScreenPieces::TileInk(color);
    }
}

void UIButtonBlock::OnEnable() {
    IsBuy = false;
    // Paid choices are paid again at the next opening, so their price shows again.
    if (engine::GameObject* tag = PriceTag()) tag->SetActive(true);
}

void UIButtonBlock::OnClick() {
    PlayerStatistics* profile = DataManager::playerStatistics();
    int32_t coins = 0;
    // Without a readable coin balance the click does nothing, even on a free choice.
    if (!profile || !profile->Get<int32_t>(PlayerStatisticsIds::COIN, coins)) return;
    // IsBuy lets a paid choice be picked again without the coins for it: with 200 coins and a
    // price of 150, the first click leaves 50, and a second still selects the block at no charge.
    if (coins < price && !IsBuy) {
        Kelvor::UI::UIManager::ShowToast(kNotEnoughCoins, ToastType::Error, kToastSeconds);
        return;
    }
    profile->Set<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, blockValue);
    profile->SetChange(PlayerStatisticsIds::BLOCKHIGHT, true);  // moves the selection frame
    if (!IsBuy && price > 0) {
        DataManager::AddCoinAndSave(-price);
        IsBuy = true;
        if (engine::GameObject* tag = PriceTag()) tag->SetActive(false);
    }
}

}  // namespace twofold
