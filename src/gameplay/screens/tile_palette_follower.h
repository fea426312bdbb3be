#pragma once
// Keeps a screen's block tile in the chosen palette: when the player switches palettes, a face
// painted in a colour of the old one takes the same value's colour of the new one (whoever painted
// it, whatever value it shows), with its lip and numerals.
#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "gameplay/block/cell_color_configs.h"

namespace twofold {

class TilePaletteFollower : public engine::Component {
  public:
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> label;

    void Awake() override;
    void OnDestroy() override;

  private:
    void Repaint(const CellColorConfigs& before, const CellColorConfigs& after);
    engine::Delegate<void(const CellColorConfigs&, const CellColorConfigs&)> listener_;
};

}  // namespace twofold
