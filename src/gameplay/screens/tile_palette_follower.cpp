/*
 * Recolours a tile's face, and with it the lip and numerals, whenever the block palette changes.
 * Awake subscribes to the palette event, which hands Repaint the old and the new colours, and
 * OnDestroy unsubscribes. The face's current colour is the only clue to which palette entry it
 * shows.
 */
#include "gameplay/screens/tile_palette_follower.h"

#include <algorithm>

#include "gameplay/block/block_palette.h"

namespace twofold {

void TilePaletteFollower::Awake() {
    // The handler captures this, so it must be removed before the component goes away.
    listener_ = BlockPalette::OnChanged.Add(
        [this](const CellColorConfigs& before, const CellColorConfigs& after) { Repaint(before, after); });
}

void TilePaletteFollower::OnDestroy() {
    BlockPalette::OnChanged.Remove(listener_);
}

void TilePaletteFollower::Repaint(const CellColorConfigs& before, const CellColorConfigs& after) {
    engine::Image* image = face.Get();
    if (!image || after.colors.empty()) return;
    // Alpha is set to 1 for the lookup, so a half-faded face still matches an opaque palette
    // colour.
    const engine::Color now = image->color.WithAlpha(1);
    const auto at = std::find(before.colors.begin(), before.colors.end(), now);
    if (at == before.colors.end()) return;  // not a block colour (yet): nothing to follow
    const auto index = static_cast<size_t>(at - before.colors.begin());
    // The modulo keeps the index valid when the new palette is shorter: index 7 in a palette of 5
    // takes colour 2. The face keeps its own alpha.
    const engine::Color next = after.colors[index % after.colors.size()].WithAlpha(image->color.a);
    image->color = next;
    image->shadowColor = CellColorConfigs::GetShadowColor(next);
    if (engine::Text* text = label.Get())
        text->color = CellColorConfigs::GetLabelColor(next).WithAlpha(text->color.a);
}

}  // namespace twofold
