#include "app/scene/game_scene.h"

namespace app {

void BuildGameScene(engine::Scene& scene, const SceneSettings& settings) {
    BuildServices(scene);
    BuildDemoScene(scene, settings);
}

}  // namespace app
