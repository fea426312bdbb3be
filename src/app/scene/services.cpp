/*
 * Creates one object with a SoundManager pointed at "sounds" and one with a VibrationManager; the
 * scene argument is not used.
 */
#include "app/scene/game_scene.h"
#include "audio/sound_manager.h"
#include "audio/vibration_manager.h"
#include "engine/core/game_object.h"

namespace twofold::app {

void BuildServices(engine::Scene&) {
    auto* go = engine::GameObject::Create("SoundManager");
    go->AddComponent<SoundManager>()->soundPath = "sounds";
    engine::GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
}

}  // namespace twofold::app
