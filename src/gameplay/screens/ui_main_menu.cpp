/*
 * Shows the profile's two block values and coins on the main menu and starts a level from the play
 * button. Awake builds the delegates, OnEnable registers them with the profile, and OnDisable
 * removes the same ones, with listening_ recording whether there is anything to remove. The block
 * handlers raise low values to a floor before drawing, so tile text and colour come from the same
 * number.
 */
#include "gameplay/screens/ui_main_menu.h"

#include "base/numbers/game_block_extension.h"
#include "data/data_manager.h"
#include "flow/game/game_manager.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/screens/screen_pieces.h"
#include "locale/message.h"
#include "locale/number_style.h"

namespace twofold {

namespace Kelvor::UI {

namespace {
// The floor for both tiles: anything below 2, including the zero passed when there is no profile,
// is drawn as a 2.
const BigNumber kSmallestBlock(2, 0);
}

void UIMainMenu::Awake() {
    blockListener_ = engine::Delegate<void(BigNumber)>::Bind(this, &UIMainMenu::OnBlockHighChanged);
    bestListener_ = engine::Delegate<void(BigNumber)>::Bind(this, &UIMainMenu::OnBestBlockChanged);
    coinListener_ = engine::Delegate<void(int32_t)>::Bind(this, &UIMainMenu::OnCoinChanged);
    if (auto* b = tapTopPlay.Get()) b->onClick.Add([] { GameManager::InitLevel(); });
}

void UIMainMenu::OnEnable() {
    PlayerStatistics* profile = DataManager::playerStatistics();
    // Without a profile the tiles are still drawn, the coin text is left as it was, and listening_
    // stays false.
    if (!profile) {
        OnBlockHighChanged(BigNumber::zero);
        OnBestBlockChanged(BigNumber::zero);
        return;
    }
    const bool block =
        profile->RegisterListener<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, blockListener_, true);
    const bool best =
        profile->RegisterListener<BigNumber>(PlayerStatisticsIds::BESTBLOCK, bestListener_, true);
    const bool coin = profile->RegisterListener<int32_t>(PlayerStatisticsIds::COIN, coinListener_, true);
    // One successful registration is enough for OnDisable to remove all three listeners.
    listening_ = block || best || coin;
}

void UIMainMenu::OnDisable() {
    if (!listening_) return;
    // Cleared before the profile is looked up, so the flag does not stay set when the profile is
    // gone.
    listening_ = false;
    if (PlayerStatistics* profile = DataManager::playerStatistics()) {
        profile->RemoveListener<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, blockListener_);
        profile->RemoveListener<BigNumber>(PlayerStatisticsIds::BESTBLOCK, bestListener_);
        profile->RemoveListener<int32_t>(PlayerStatisticsIds::COIN, coinListener_);
    }
}

void UIMainMenu::OnBlockHighChanged(BigNumber value) {
    // A fresh profile has made no block yet: its first block is a 2.
    if (value < kSmallestBlock) value = kSmallestBlock;
    if (auto* t = hiBlockText.Get()) t->text = GameBlockExtension::To2048String(value);
    UpdateColor(value);
}

void UIMainMenu::OnBestBlockChanged(BigNumber value) {
    if (value < kSmallestBlock) value = kSmallestBlock;
    const engine::Color color = CellColorConfigs::Active().GetColor(value);
    if (auto* image = bestBlockImage.Get()) {
        image->color = color;
        image->shadowColor = CellColorConfigs::GetShadowColor(color);
    }
    if (auto* t = bestBlockText.Get()) {
        t->text = GameBlockExtension::To2048String(value);
        // The ink depends on the tile colour, so the two must change together.
        t->color = GameScreenPieces::TileInk(color);
    }
}

void UIMainMenu::OnCoinChanged(int32_t value) {
    if (auto* t = coinText.Get()) t->SetMessage(locale::Number(locale::GroupedInteger(value)));
}

// Paints only the current game's tile; the best block's tile is coloured in OnBestBlockChanged.
// The value is used as given, so the caller applies the floor first, as OnBlockHighChanged does.
void UIMainMenu::UpdateColor(BigNumber value) {
    const engine::Color color = CellColorConfigs::Active().GetColor(value);
    if (auto* image = hiBlockImage.Get()) {
        image->color = color;
        image->shadowColor = CellColorConfigs::GetShadowColor(color);  // the tile's own lip
    }
    if (auto* shadow = hiblockShadow.Get()) shadow->color = CellColorConfigs::GetShadowColor(color);
    if (auto* t = hiBlockText.Get()) t->color = GameScreenPieces::TileInk(color);
}

}  // namespace Kelvor::UI

}  // namespace twofold
