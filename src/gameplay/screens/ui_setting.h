#pragma once
// The settings popup: switches for the sound, the music, the vibration and the colour-blind palette,
// the text size and the volume slider, one row each.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "locale/message.h"

namespace twofold {

namespace Kelvor::UI {

// Marks the settings screen; no behaviour of its own.
class UISetting : public engine::Component {};

// The settings popup in the game's popup frame, for the screen manager (built inside its
// construction scope). Scripts press the switches by name: btn_sound (both volumes), btn_music,
// btn_vibration, btn_replays (keep recent games as replays); the slider is volumeSlider.
engine::GameObject* BuildSettingScreen(engine::Transform* parent);

// One row of the popup's body: an inset box named `name` + "Row" with `label` on its left,
// `labelWidth` wide; the row's control goes on its right. Rows are stacked in the order they are
// added (StackSettingRows, at the end of BuildSettingScreen).
engine::GameObject* AddSettingRow(engine::Transform* body, const std::string& name, locale::Message label,
                                  float labelWidth);
// Stacks the rows of the settings screen `screen` from the top, the privacy policy button under
// them, and sizes the panel to hold them.
void StackSettingRows(engine::GameObject* screen);

}  // namespace Kelvor::UI

}  // namespace twofold
