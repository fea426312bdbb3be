#include "ui/manager/save_status_notice.h"

#include "engine/io/save_health.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace Kelvor::UI {

void SaveStatusNotice::Awake() {
    // The toast is queued onto the main thread, so a report from any thread may show it.
    token_ = engine::SaveHealth::AddListener([](bool failing) {
        if (failing) {
            const std::string why = engine::SaveHealth::PlayerText();
            // The player texts of save failures are English sources, looked up here.
            UIManager::ShowToast(locale::Msg(why.empty() ? kFailingText : why), ToastType::Error, kShowTime);
        } else {
            UIManager::ShowToast(locale::Msg(kWorkingText), ToastType::Success, kShowTime);
        }
    });
}

void SaveStatusNotice::OnDestroy() {
    if (token_) engine::SaveHealth::RemoveListener(token_);
    token_ = 0;
}

}  // namespace Kelvor::UI

}  // namespace twofold
