#include "app/scene/game_scene.h"

#include "app/game/admin_script_commands.h"
#include "app/game/game_assembly.h"
#include "app/game/game_script_commands.h"
#include "language/game_language.h"
#include "ui/animation/reduced_motion_setting.h"

namespace twofold::app {

void BuildGameScene(engine::Scene& scene, const SceneSettings& settings) {
    // Before any screen exists, so the first frame is in the language.
    language::SetCatalogueFolder(!settings.catalogueDir.empty() ? settings.catalogueDir
                                 : settings.assetDir.empty()    ? std::string()
                                                                : settings.assetDir + "/locale");
    language::ChooseStartLanguage(settings.language, settings.systemLanguages);
    // Before anything is built, so the first frame's animations already follow it.
    ReducedMotionSetting::Load(settings.systemReducedMotion);
    BuildServices(scene);
    GameAssemblySettings game;
    game.seed = settings.seed;
    game.assetDir = settings.assetDir;
    game.developerKeys = settings.developerKeys;
    game.adsConfig = settings.adsConfig;
    game.remoteConfig = settings.remoteConfig;
    game.keyTip = settings.keyTip;
    game.guide = settings.guide;
    BuildTwofold(scene, game);
    RegisterGameScriptCommands();
    RegisterAdminScriptCommands();
}

}  // namespace twofold::app
