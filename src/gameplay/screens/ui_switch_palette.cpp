/*
 * Connects the settings switch to BlockPalette: its state is read from and written to the
 * colour-blind flag, and a palette change calls Follow, with both colour sets ignored.
 */
#include "gameplay/screens/ui_switch_palette.h"

#include "gameplay/block/block_palette.h"

namespace twofold {

namespace Kelvor::UI {

bool UISwitchPalette::Current() const {
    return BlockPalette::colorBlind();
}
void UISwitchPalette::Apply(bool on) {
    BlockPalette::SetColorBlind(on);
}
void UISwitchPalette::Subscribe() {
    listener_ =
        BlockPalette::OnChanged.Add([this](const CellColorConfigs&, const CellColorConfigs&) { Follow(); });
}
void UISwitchPalette::Unsubscribe() {
    BlockPalette::OnChanged.Remove(listener_);
}

}  // namespace Kelvor::UI

}  // namespace twofold
