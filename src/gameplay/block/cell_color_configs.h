#pragma once
// The block colours by value: one entry per doubling, repeating after the last one. Loaded from
// config/cell_colors.json in the asset folder; the built-in palette stands in when the file is
// missing or unreadable, so a tile is never left without a colour.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/numbers/big_number.h"
#include "engine/math/vector.h"

namespace twofold {

class CellColorConfigs {
  public:
    std::vector<engine::Color> colors;

    // 2 -> colors[0], 4 -> colors[1], 2^k -> colors[(k - 1) mod count]; values below 4 take the first.
    engine::Color GetColor(BigNumber value) const;
    static engine::Color GetShadowColor(engine::Color mainColor);
    // The numerals on a tile of this colour: the dark ink or white, whichever stands out more
    // (by the WCAG contrast ratio), so every tile's label stays readable.
    static engine::Color GetLabelColor(engine::Color tile);
    static constexpr engine::Color kDarkInk{0.16f, 0.13f, 0.24f, 1};

    // The eleven-colour palette the game ships with.
    static CellColorConfigs Default();
    // {"colors": ["#RRGGBB", ...]}; nullopt (and a log line) for anything else or an empty list.
    static std::optional<CellColorConfigs> FromJson(const std::string& text);
    // <assetDir>/config/<file> (cell_colors.json, the game's palette), falling back to Default().
    static CellColorConfigs LoadFromAssetDir(const std::string& assetDir,
                                             const std::string& file = "cell_colors.json");

    // The configuration every block view and tile colours itself with (the scene has one).
    static const CellColorConfigs& Active();
    static void SetActive(CellColorConfigs configs);
};

}  // namespace twofold
