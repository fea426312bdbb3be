/*
 * Holds back the answer to a dialog until its screen has gone. A button click only stores its
 * action in onClick and calls close; the listener added in Awake runs the stored action when the
 * hide completes. SetDialog rewires the buttons for each new question and then places them.
 */
#include "ui/popups/ui_yes_no_popup.h"

#include "engine/core/game_object.h"

namespace twofold {

namespace Kelvor::UI {

void UIYesNoPopup::Awake() {
    // The member has the same name as the type, so the type has to be written out in full here.
    if (!UIObject) UIObject = GetComponent<Kelvor::UI::UIObject>();
    engine::Ref<UIYesNoPopup> self(this);
    if (auto* screen = UIObject.Get())
        screen->OnHideCompleted.Add([self] {
            UIYesNoPopup* p = self.Get();
            if (!p || !p->onClick) return;
            // Taken out and cleared before the call, so it runs once and a new choice stored
            // during the call is not wiped afterwards.
            Action chosen = std::move(p->onClick);
            p->onClick = nullptr;
            chosen();
        });
}

std::string UIYesNoPopup::title() const {
    return title_.Translate();
}

std::string UIYesNoPopup::message() const {
    return message_.Translate();
}

void UIYesNoPopup::SetDialog(const locale::Message& title, const locale::Message& message, Action yesAction,
                             Action noAction) {
    // Drops a choice left from an earlier question, which would otherwise run at the next hide.
    onClick = nullptr;
    title_ = title;
    message_ = message;
    if (auto* t = titleText.Get()) t->SetMessage(title);
    if (auto* d = descriptionText.Get()) d->SetMessage(message);

    engine::Ref<UIYesNoPopup> self(this);
    auto wire = [self](engine::Button* b, Action action) {
        if (!b) return;
        // A button without an action is hidden, which gives a dialog with a single answer.
        b->gameObject()->SetActive(static_cast<bool>(action));
        // Only the dialog's listener is swapped: the button's click stays.
        static const uint64_t token = engine::NextDelegateToken();
        b->onClick.Replace(token, [self, action] {
            UIYesNoPopup* p = self.Get();
            if (!p) return;
            p->onClick = action;
            if (p->close) p->close();
        });
    };
    wire(yesButton.Get(), std::move(yesAction));
    wire(noButton.Get(), std::move(noAction));
    Arrange();
}

void UIYesNoPopup::Arrange() {
    // One button stands in the middle; two share the row, the answer "yes" on the right.
    engine::Button* yes = yesButton.Get();
    engine::Button* no = noButton.Get();
    // Reads the active flags that SetDialog has just set, so the buttons must be wired before this
    // runs.
    const bool both = yes && no && yes->gameObject()->activeSelf() && no->gameObject()->activeSelf();
    auto place = [](engine::Button* b, float x) {
        if (!b) return;
        engine::Vector2 p = b->transform()->anchoredPosition();
        b->transform()->SetAnchoredPosition({x, p.y});
    };
    // With a spacing of 420, yes stands at 210 and no at -210.
    place(yes, both ? buttonSpacing / 2 : 0);
    place(no, both ? -buttonSpacing / 2 : 0);
}

}  // namespace Kelvor::UI

}  // namespace twofold
