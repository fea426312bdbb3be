#include "flow/game/game_manager.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UIManager;

void GameManagerExtension::RebornByAds() {
    // No rewarded-video service is connected in this build, so the video always fails.
    UIManager::ShowToast("Reborn Failed!", ToastType::Error, 5);
}

}  // namespace twofold
