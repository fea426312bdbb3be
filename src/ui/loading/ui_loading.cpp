/*
 * Switches the Loading panel between a progress bar and a waiting indicator, turning one form off
 * as the other goes on. Bound progress arrives through set_process, which updates label and fill
 * together. The overlay functions go through UIManager: the screen is shown first, then its panel
 * is put into the waiting form.
 */
#include "ui/loading/ui_loading.h"

#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"
#include "engine/text/number_format.h"
#include "engine/tween/tween.h"
#include "ui/loading/ui_waiting.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace Kelvor::UI {

const Kelvor::MVVM::Binding::PropertyTable& UILoading::Properties() const {
    static const Kelvor::MVVM::Binding::PropertyTable table =
        Kelvor::MVVM::Binding::PropertyTable::Of<UILoading>().Property("process", &UILoading::process,
                                                                       &UILoading::set_process);
    return table;
}

// The value is a fraction, stored and passed on unclamped: 0.5 reads "50 %" and half fills the
// bar.
void UILoading::set_process(float value) {
    _process = value;
    if (auto* t = textPercent.Get())
        t->text = engine::FormatNumber(static_cast<double>(value) * 100.0, "00") + " %";
    if (auto* f = fill.Get()) f->fillAmount = value;
}

void UILoading::ShowProcess() {
    // The progress form is what the game opens on: opaque from its first frame, not faded in over
    // the game's background (the waiting form keeps its fade).
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
        // A fade still running on the group would overwrite the alpha set next.
        engine::tween::Kill(group);
        group->alpha = 1;
    }
    if (auto* p = processBar.Get()) p->SetActive(true);
    if (auto* w = waitingObject.Get()) w->SetActive(false);
    if (auto* s = waitingSpinner.Get()) s->Hide(true);
}

void UILoading::ShowWaiting() {
    if (auto* p = processBar.Get()) p->SetActive(false);
    if (auto* w = waitingObject.Get()) w->SetActive(true);
    if (auto* s = waitingSpinner.Get()) s->Show(true);
}

void ShowWaitingOverlay() {
    UIObject* screen = UIManager::Show(UIName::Loading);
    if (!screen) return;
    if (auto* panel = screen->gameObject()->GetComponentInChildren<UILoading>(true)) panel->ShowWaiting();
}

// Overlay requests are not counted, so one hide ends it for every wait in progress.
void HideWaitingOverlay() {
    UIManager::Hide(UIName::Loading);
}

}  // namespace Kelvor::UI

}  // namespace twofold
