#include "gameplay/screens/ui_new_queue_block.h"

#include "gameplay/block/cell_color_configs.h"
#include "gameplay/numbers/game_block_extension.h"
#include "ui/manager/ui_manager.h"

namespace {

void ShowTile(engine::Image* tile, engine::Image* shadow, engine::Text* label, BigNumber value) {
    const bool shown = value > BigNumber::zero;
    if (tile) {
        tile->gameObject()->SetActive(shown);
        tile->color = CellColorConfigs::Active().GetColor(value);
        tile->shadowColor = CellColorConfigs::GetShadowColor(tile->color);
        if (shadow) shadow->color = tile->shadowColor;
    }
    if (label) label->text = GameBlockExtension::To2048String(value);
}

}  // namespace

void UINewQueueBlock::SetValues(BigNumber removeValue, BigNumber addNewValue) {
    ShowTile(remove.Get(), removeShadow.Get(), removeValueText.Get(), removeValue);
    ShowTile(addNew.Get(), addNewShadow.Get(), addNewValueText.Get(), addNewValue);
}

void UINewQueueBlock::SetOkClick(std::function<void()> checkReady) {
    engine::Button* button = OKButton.Get();
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add([checkReady = std::move(checkReady)] {
        Kelvor::UI::UIManager::Hide(Kelvor::UI::UIName::NewQueueBlock, [checkReady] {
            if (checkReady) checkReady();
        });
    });
}
