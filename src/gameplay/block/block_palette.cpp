/*
 * Holds both palettes in memory, so a switch only copies one of them into the active
 * CellColorConfigs. Until Load has run both are the built-in colours, and switching changes
 * nothing visible.
 */
#include "gameplay/block/block_palette.h"

#include "engine/prefs/player_prefs.h"

namespace twofold {

void BlockPalette::Load(const std::string& assetDir) {
    standard_ = CellColorConfigs::LoadFromAssetDir(assetDir, standardFile);
    colorBlindSet_ = CellColorConfigs::LoadFromAssetDir(assetDir, colorBlindFile);
    colorBlind_ = engine::PlayerPrefs::GetInt(colorBlindKey, 0) == 1;
    CellColorConfigs::SetActive(colorBlind_ ? colorBlindSet_ : standard_);
}

void BlockPalette::SetColorBlind(bool on) {
    if (on == colorBlind_) return;
    // A copy, because SetActive overwrites the object that Active() refers to and the listeners
    // need the old colours.
    const CellColorConfigs before = CellColorConfigs::Active();
    colorBlind_ = on;
    engine::PlayerPrefs::SetInt(colorBlindKey, on ? 1 : 0);
    CellColorConfigs::SetActive(on ? colorBlindSet_ : standard_);
    OnChanged.Invoke(before, CellColorConfigs::Active());
}

// The stored preference is left as it is.
void BlockPalette::ResetForTests() {
    colorBlind_ = false;
    standard_ = colorBlindSet_ = CellColorConfigs::Default();
    CellColorConfigs::SetActive(CellColorConfigs::Default());
    OnChanged.Clear();
}

}  // namespace twofold
