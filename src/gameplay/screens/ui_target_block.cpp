/*
 * Paints the next target tile whenever the screen is enabled, working it out from the high block
 * in the player's profile. SetOkClick separately ties the button to hiding the NextBlock screen
 * and to the caller's action.
 */
#include "gameplay/screens/ui_target_block.h"

#include <algorithm>
#include <utility>

#include "base/numbers/game_block_extension.h"
#include "data/data_manager.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/screens/screen_pieces.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {
const BigNumber kSmallestTarget(256, 0);
}

void UITargetBlock::OnEnable() {
    // Zero stands in when there is no profile, and the floor below then lifts it to
    // kSmallestTarget. The tile shows double the result: a stored 1024 gives 2048.
    BigNumber t = BigNumber::zero;
    if (PlayerStatistics* p = DataManager::playerStatistics())
        p->Get<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, t);
    if (t < kSmallestTarget) t = kSmallestTarget;
    // The tile is the next target's block: its value in its own colour.
    const BigNumber target = t * 2.0;
    // Looked up for the doubled value; the ink, lip and shadow all derive from this one colour, so
    // they stay matched.
    const engine::Color color = CellColorConfigs::Active().GetColor(target);
    if (auto* text = targetText.Get()) {
        text->text = GameBlockExtension::To2048String(target);
        text->color = GameScreenPieces::TileInk(color);
    }
    if (auto* image = blockImage.Get()) {
        image->color = color;
        image->shadowColor = CellColorConfigs::GetShadowColor(color);  // the tile's own lip
    }
    if (auto* shadow = blockShadow.Get()) shadow->color = CellColorConfigs::GetShadowColor(color);
}

void UITargetBlock::SetOkClick(std::function<void()> checkReady) {
    Kelvor::UI::SetHideOnClick(playButton.Get(), Kelvor::UI::UIName::NextBlock, std::move(checkReady));
}

}  // namespace twofold
