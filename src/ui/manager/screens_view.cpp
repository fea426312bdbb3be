/*
 * Builds a JSON snapshot of the interface from UIManager's stack and Normal list, a scan for toast
 * components, and the yes/no dialog. The three arrays are present even without a manager, when
 * they stay empty. Nothing is shown, hidden or reordered on screen.
 */
#include "ui/manager/screens_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/ui_toast.h"
#include "ui/popups/ui_yes_no_popup.h"

namespace twofold {

namespace Kelvor::UI {

nlohmann::json ScreensView() {
    nlohmann::json view = {{"stack", nlohmann::json::array()},
                           {"normal", nlohmann::json::array()},
                           {"toasts", nlohmann::json::array()}};
    UIManager* m = UIManager::Instance();
    if (!m) return view;
    // A popup covered by another stays on the stack while hidden, so being listed here does not
    // mean being visible.
    for (UIObject* o : m->StackScreens()) view["stack"].push_back(std::string(UINameText(o->name)));
    for (UIObject* o : m->ShownNormalScreens()) view["normal"].push_back(std::string(UINameText(o->name)));

    // Toasts live under the canvas; one is on screen from its show until its hide completes.
    std::vector<UIToast*> toasts;
    engine::Transform* under = m->canvas ? m->canvas->transform() : m->UIParent.Get();
    if (under)
        for (int i = 0; i < under->childCount(); ++i) {
            auto* t = under->GetChild(i)->gameObject()->GetComponent<UIToast>();
            // A toast that is still hiding counts; one that has finished, has not started or is
            // queued for destruction may still be a child, and is skipped.
            if (t && t->gameObject()->activeInHierarchy() && !t->gameObject()->isDestroyQueued() &&
                t->State() != UIState::HideComplete && t->State() != UIState::Init)
                toasts.push_back(t);
        }
    // Child order need not match row order; toasts with equal slots keep their child order.
    std::stable_sort(toasts.begin(), toasts.end(),
                     [](const UIToast* a, const UIToast* b) { return a->slot < b->slot; });
    for (UIToast* t : toasts)
        view["toasts"].push_back(
            {{"text", t->ShownText()}, {"type", std::string(ToastTypeName(t->toastType))}});

    if (UIObject* dialog = m->FindUIObject(UIName::YesNo); dialog && dialog->IsVisible())
        if (auto* popup = dialog->GetComponent<UIYesNoPopup>())
            view["dialog"] = {{"title", popup->title()}, {"message", popup->message()}};
    return view;
}

}  // namespace Kelvor::UI

}  // namespace twofold
