#include "flow/startup/launcher.h"

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "flow/game/game_manager.h"
#include "flow/startup/loading.h"

namespace twofold {

void Launcher::Start() {
    Loading::Load(
        [](std::function<void(float)> progress) { return DataManager::LoadGameData(std::move(progress)); },
        [self = engine::Ref<Launcher>(this)](ProcessResult r) {
            if (Launcher* l = self.Get()) l->OnLoaded(r);
        },
        delayComplete);
}

void Launcher::OnLoaded(const ProcessResult&) {
    SoundManager::PlayMusic("music_bg");
    GameManager::Main();
}

}  // namespace twofold
