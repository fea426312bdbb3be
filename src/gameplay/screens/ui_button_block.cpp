/*
 * Sets up one priced start block and passes on a tap when the wallet could cover the price. Awake
 * hooks the button and writes the price tag, Start paints the tile from blockValue, and OnClick
 * either shows a refusal toast or invokes OnChosen. The tag and the tile are drawn once, so price
 * must be set before Awake and blockValue before Start; OnClick reads price afresh.
 */
#include "gameplay/screens/ui_button_block.h"

#include "base/numbers/game_block_extension.h"
#include "engine/core/game_object.h"
#include "game_core/wallet.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/screens/screen_pieces.h"
#include "locale/message.h"
#include "locale/number_style.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {
constexpr float kPickRefusedToastSeconds = 2;
}

void UIButtonBlock::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIButtonBlock::OnClick));
    if (auto* t = textPrice.Get())
        t->SetMessage(price > 0 ? locale::Number(locale::GroupedInteger(price))
                                : locale::MsgC("price", kFree));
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

// A price of 0 or less skips the wallet check, so a free block reaches OnChosen whatever the
// balance.
void UIButtonBlock::OnClick() {
    // Only a choice the player can pay for is taken; the payment waits for the play button.
    if (price > 0 && !Wallet::Player().CanAfford(price)) {
        Kelvor::UI::UIManager::ShowToast(locale::Msg(WalletRefusalText(WalletStatus::NotEnoughCoins)),
                                         ToastType::Error, kPickRefusedToastSeconds);
        return;
    }
    OnChosen.Invoke();
}

}  // namespace twofold
