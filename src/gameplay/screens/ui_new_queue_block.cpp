/*
 * Fills the popup's two tiles through one helper, which derives visibility, colours and text from
 * a value, and then places them by whether the removed block is shown. The OK button is set up
 * separately from the values.
 */
#include "gameplay/screens/ui_new_queue_block.h"

#include <utility>

#include "base/numbers/game_block_extension.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/screens/screen_pieces.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {

// Each widget may be null and is then skipped. The result depends on the value alone, even without
// a tile; the label's ink needs the tile, whose colour it is derived from.
bool ShowTile(engine::Image* tile, engine::Image* shadow, engine::Text* label, BigNumber value) {
    const bool shown = value > BigNumber::zero;
    if (tile) {
        tile->gameObject()->SetActive(shown);
        tile->color = CellColorConfigs::Active().GetColor(value);
        tile->shadowColor = CellColorConfigs::GetShadowColor(tile->color);
        if (shadow) shadow->color = tile->shadowColor;
    }
    if (label) {
        label->text = GameBlockExtension::To2048String(value);
        if (tile) label->color = GameScreenPieces::TileInk(tile->color);
    }
    return shown;
}

void SetX(engine::Image* tile, float x) {
    if (!tile) return;
    engine::Transform* t = tile->transform();
    t->SetAnchoredPosition({x, t->anchoredPosition().y});
}

}  // namespace

void UINewQueueBlock::SetValues(BigNumber removeValue, BigNumber addNewValue) {
    const bool removeShown = ShowTile(remove.Get(), removeShadow.Get(), removeValueText.Get(), removeValue);
    ShowTile(addNew.Get(), addNewShadow.Get(), addNewValueText.Get(), addNewValue);
    // With an offset of 120 a pair stands at -120 and 120, and a new block alone at 0. At zero the
    // tiles stay where they were laid out.
    if (pairOffset > 0) {
        // A lone new block stands in the middle.
        SetX(remove.Get(), -pairOffset);
        SetX(addNew.Get(), removeShown ? pairOffset : 0);
    }
}

void UINewQueueBlock::SetOkClick(std::function<void()> checkReady) {
    Kelvor::UI::SetHideOnClick(OKButton.Get(), Kelvor::UI::UIName::NewQueueBlock, std::move(checkReady));
}

}  // namespace twofold
