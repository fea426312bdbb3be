#pragma once
// The settings popup: mute toggles for the sound effects and the music.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace twofold {

namespace Kelvor::UI {

// Marks the settings screen; no behaviour of its own.
class UISetting : public engine::Component {};

// The settings popup in the game's popup frame, for the screen manager. The toggles' buttons are
// named after their fields, btn_sound and btn_music.
engine::GameObject* BuildSettingScreen(engine::Transform* parent);

}  // namespace Kelvor::UI

}  // namespace twofold
