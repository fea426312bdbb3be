#pragma once
// The settings popup: switches for the sound, the music, the vibration, the colour-blind palette and
// less motion, the text size, the volume slider and the language, one row each.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace twofold {

namespace Kelvor::UI {

// Marks the settings screen; no behaviour of its own.
class UISetting : public engine::Component {};

// The settings popup in the game's popup frame, for the screen manager (built inside its
// construction scope). Scripts press the switches by name: btn_sound (both volumes), btn_music,
// btn_vibration, btn_replays (keep recent games as replays); the slider is volumeSlider.
engine::GameObject* BuildSettingScreen(engine::Transform* parent);

}  // namespace Kelvor::UI

}  // namespace twofold
