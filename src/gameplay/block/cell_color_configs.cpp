/*
 * Turns a tile's value into a colour by counting its doublings and using the count as a position
 * in a list that wraps round. One list is active at a time; it is replaced as a whole through
 * SetActive, which refuses an empty one. Lists come from a JSON file or from the built-in palette,
 * and a single bad entry rejects the entire file. Shadow and label colours are worked out from the
 * tile colour instead of being configured.
 */
#include "gameplay/block/cell_color_configs.h"

#include <cmath>

#include "base/extensions/color_contrast.h"
#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {

using Kelvor::Extensions::ContrastRatio;
using Kelvor::Extensions::RelativeLuminance;

namespace {

// Created on first use, so it is ready even for code that runs during static initialisation.
CellColorConfigs& ActiveSlot() {
    static CellColorConfigs active = CellColorConfigs::Default();
    return active;
}

// Number of halvings that bring the value below 2, without leaving the mantissa/exponent form
// (values far beyond a double are normal here).
int HalvingsBelowTwo(BigNumber value) {
    value.Compress();
    if (value.IsInfinity()) return 0;
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(value.Value > 0)) return 0;
    // log2(Value * 10^exponent), rounded to the nearest doubling so 2^k lands exactly on k.
    const double log2 = std::log2(value.Value) + static_cast<double>(value.exponent) * std::log2(10.0);
    if (!std::isfinite(log2)) return 0;  // a non-finite mantissa (a damaged save) has no doubling count
    // The small addition guards against rounding: 1024 as 1.024 * 10^3 sums to about 10, and a
    // result a hair below it would otherwise be floored to 9.
    const double k = std::floor(log2 + 1e-9);
    return k < 1 ? 0 : static_cast<int>(k);
}

}  // namespace

// With the 11 built-in colours, 2 takes the first, 4 the second and 2048 (k = 11) the last, at
// index 10; 4096 gives 11 % 11 = 0 and starts over.
engine::Color CellColorConfigs::GetColor(BigNumber value) const {
    // Also keeps the modulo below from dividing by zero.
    if (colors.empty()) return engine::Color::White();
    const int k = HalvingsBelowTwo(value);
    // Covers k = 0, where k - 1 would become a huge index once cast to size_t.
    if (k < 2) return colors.front();
    return colors[static_cast<size_t>(k - 1) % colors.size()];
}

engine::Color CellColorConfigs::GetShadowColor(engine::Color mainColor) {
    // Each channel drops by a fifth, 0.5 to 0.4, and the result is opaque whatever the alpha of
    // the tile.
    return {mainColor.r * 0.8f, mainColor.g * 0.8f, mainColor.b * 0.8f, 1};
}

// Compares the contrast of the dark ink with that of white, whose luminance is the 1.0 passed
// below. A tie goes to the dark ink.
engine::Color CellColorConfigs::GetLabelColor(engine::Color tile) {
    const float lum = RelativeLuminance(tile);
    return ContrastRatio(lum, RelativeLuminance(kDarkInk)) >= ContrastRatio(lum, 1.0f)
               ? kDarkInk
               : engine::Color::White();
}

CellColorConfigs CellColorConfigs::Default() {
    static const char* const kPalette[] = {"#FF595E", "#FF924C", "#FFCA3A", "#8AC926", "#1FAF72", "#1FC7D4",
                                           "#1672B0", "#6A4CC9", "#A83CE0", "#FF5DA2", "#E8E4F0"};
    CellColorConfigs c;
    for (const char* hex : kPalette) c.colors.push_back(engine::Color::FromHex(hex));
    return c;
}

std::optional<CellColorConfigs> CellColorConfigs::FromJson(const std::string& text) {
    auto json = engine::JsonUtility::Parse(text);
    // The order matters: the type is checked before "colors" is looked up, and its presence before
    // it is read.
    if (!json || !json->is_object() || !json->contains("colors") || !(*json)["colors"].is_array()) {
        engine::Debug::LogWarning("CellColorConfigs: expected {\"colors\": [\"#RRGGBB\", ...]}");
        return std::nullopt;
    }
    CellColorConfigs c;
    for (const auto& entry : (*json)["colors"]) {
        if (!entry.is_string()) {
            engine::Debug::LogWarning("CellColorConfigs: a colour entry is not a text");
            return std::nullopt;
        }
        const std::string hex = entry.get<std::string>();
        // Accepts '#' followed by six characters, or by eight.
        if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') {
            engine::Debug::LogWarning("CellColorConfigs: colour \"" + hex + "\" is not #RRGGBB");
            return std::nullopt;
        }
        c.colors.push_back(engine::Color::FromHex(hex.c_str()));
    }
    if (c.colors.empty()) {
        engine::Debug::LogWarning("CellColorConfigs: the colour list is empty");
        return std::nullopt;
    }
    return c;
}

CellColorConfigs CellColorConfigs::LoadFromAssetDir(const std::string& assetDir, const std::string& file) {
    const std::string path = assetDir + "/config/" + file;
    if (auto text = engine::ReadWholeFile(path, 1u << 20)) {
        // A text that was read but rejected has already been logged by FromJson, so it falls
        // through to the defaults without a second warning.
        if (auto parsed = FromJson(*text)) return *parsed;
    } else {
        engine::Debug::LogWarning("CellColorConfigs: cannot read " + path + "; using the built-in colours");
    }
    return Default();
}

const CellColorConfigs& CellColorConfigs::Active() {
    return ActiveSlot();
}

// An empty list leaves the previous colours active.
void CellColorConfigs::SetActive(CellColorConfigs configs) {
    if (configs.colors.empty()) {
        engine::Debug::LogWarning("CellColorConfigs: an empty colour list was ignored");
        return;
    }
    // Assigned in place, so references obtained from Active() show the new colours from here on.
    ActiveSlot() = std::move(configs);
}

}  // namespace twofold
