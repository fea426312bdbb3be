/*
 * Keeps the chosen percent in the preferences and passes it to the engine as a factor, 125
 * becoming 1.25. Load and Set both go through Apply, but only Set tells the listeners.
 */
#include "ui/widgets/text_size_setting.h"

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"

namespace twofold {

namespace {
bool IsChoice(int percent) {
    return std::find(TextSizeSetting::kChoices.begin(), TextSizeSetting::kChoices.end(), percent) !=
           TextSizeSetting::kChoices.end();
}
}  // namespace

void TextSizeSetting::Load() {
    int stored = engine::PlayerPrefs::GetInt(key, 100);
    if (!IsChoice(stored)) {
        engine::Debug::LogWarning("TextSizeSetting: stored \"" + key + "\" " + std::to_string(stored) +
                                  " is not a text size, using 100");
        stored = 100;
    }
    Apply(stored);
}

bool TextSizeSetting::Set(int percent) {
    if (!IsChoice(percent)) return false;
    // Saved even when the percent is already in use: after Load fell back to 100, the rejected
    // value is still stored, and choosing 100 replaces it.
    engine::PlayerPrefs::SetInt(key, percent);
    if (percent == percent_) return true;
    Apply(percent);
    OnChanged.Invoke(percent);
    return true;
}

void TextSizeSetting::Apply(int percent) {
    percent_ = percent;
    engine::SetTextSizeScale(static_cast<float>(percent) / 100.0f);
}

void TextSizeSetting::ResetForTests() {
    Apply(100);
    OnChanged.Clear();
}

}  // namespace twofold
