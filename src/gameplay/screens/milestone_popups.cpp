/*
 * Bridges the milestone flow to the popup screens: from Awake to OnDestroy, a popup posted on
 * MilestoneFlow::OnPopup opens its screen through UIManager and leaves its confirm action with
 * that screen's own component.
 */
#include "gameplay/screens/milestone_popups.h"

#include <utility>

#include "gameplay/screens/ui_new_queue_block.h"
#include "gameplay/screens/ui_target_block.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UIManager;
using Kelvor::UI::UIName;

void MilestonePopups::Awake() {
    listener_ = MilestoneFlow::OnPopup.Add([](MilestonePopup popup) { Show(std::move(popup)); });
}

void MilestonePopups::OnDestroy() {
    MilestoneFlow::OnPopup.Remove(listener_);
}

// The popup comes by value so that onConfirm can be moved into the screen; if the screen or its
// component isn't found, the action is dropped uncalled.
void MilestonePopups::Show(MilestonePopup popup) {
    if (popup.kind == MilestonePopup::Kind::Target) {
        if (auto* screen = UIManager::Show(UIName::NextBlock))
            if (auto* target = screen->GetComponent<UITargetBlock>())
                target->SetOkClick(std::move(popup.onConfirm));
        return;
    }
    if (auto* screen = UIManager::Show(UIName::NewQueueBlock))
        if (auto* range = screen->GetComponent<UINewQueueBlock>()) {
            range->SetValues(popup.removed, popup.added);
            range->SetOkClick(std::move(popup.onConfirm));
        }
}

}  // namespace twofold
