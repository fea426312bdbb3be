#pragma once
// The two block palettes and the player's choice between them: the game's own colours and a
// colour-blind-safe set in which no two neighbouring values differ only by red against green.
// The choice is a stored preference; switching makes the other set the active CellColorConfigs at
// once and tells every tile on screen to repaint.
#include <string>

#include "engine/delegate/delegate.h"
#include "gameplay/block/cell_color_configs.h"

namespace twofold {

class BlockPalette {
  public:
    static inline const std::string colorBlindKey = "colour-blind-palette";  // int: 1 on, 0 or absent off
    static inline const std::string standardFile = "cell_colors.json";
    static inline const std::string colorBlindFile = "cell_colors_colorblind.json";

    // Reads both palettes from <assetDir>/config and applies the stored choice.
    static void Load(const std::string& assetDir);
    static bool colorBlind() { return colorBlind_; }
    static void SetColorBlind(bool on);

    // Told (old palette, new palette) after every switch.
    static inline engine::ListenerList<const CellColorConfigs&, const CellColorConfigs&> OnChanged;

    static void ResetForTests();

  private:
    static inline CellColorConfigs standard_ = CellColorConfigs::Default();
    static inline CellColorConfigs colorBlindSet_ = CellColorConfigs::Default();
    static inline bool colorBlind_ = false;
};

}  // namespace twofold
