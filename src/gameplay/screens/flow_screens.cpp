/*
 * Turns two static events into screens and toasts. Awake subscribes and keeps the handles, and
 * OnDestroy removes both by those handles. The handlers are static and the listeners capture
 * nothing, so they need no state from the component.
 */
#include "gameplay/screens/flow_screens.h"

#include "locale/message.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UIManager;
using Kelvor::UI::UIName;

void FlowScreens::Awake() {
    screenListener_ = GameplayController::OnScreenRequested.Add([](ScreenRequest r) { Show(r); });
    refusalListener_ = BoosterFlow::OnRefused.Add([](const std::string& reason) { TellRefusal(reason); });
}

void FlowScreens::OnDestroy() {
    GameplayController::OnScreenRequested.Remove(screenListener_);
    BoosterFlow::OnRefused.Remove(refusalListener_);
}

// Each request opens one screen through the manager, which must already have that screen
// registered.
void FlowScreens::Show(ScreenRequest request) {
    switch (request) {
        case ScreenRequest::ContinueOffer:
            UIManager::Show(UIName::WaitGameOver);
            break;
        case ScreenRequest::StartBlockPicker:
            UIManager::Show(UIName::StartBlock);
            break;
    }
}

void FlowScreens::TellRefusal(const std::string& reason) {
    // The flow's reasons are English sources, looked up here.
    UIManager::ShowToast(locale::Msg(reason), ToastType::Warning, kBoosterRefusedToastSeconds);
}

}  // namespace twofold
