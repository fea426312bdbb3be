/*
 * Fills a toast's icon, text and colours from arrays indexed by its kind, and hands the object to
 * PoolExtension once its hide is complete.
 */
#include "ui/popups/ui_toast.h"

#include "pool/pool_extension.h"

namespace twofold {

namespace Kelvor::UI {

namespace {
size_t Index(ToastType t) {
    return static_cast<size_t>(t);
}
bool InRange(ToastType t) {
    return static_cast<int>(t) >= 0 && static_cast<int>(t) < kToastTypeCount;
}
}  // namespace

// The kind and text are not stored here. The Init state reads toastType and showText, so a caller
// has to set those fields too.
void UIToast::UpdateType(ToastType kind, const locale::Message& text) {
    // An unknown kind falls back to Normal, which keeps the index inside the arrays.
    if (!InRange(kind)) kind = ToastType::Normal;
    const size_t i = Index(kind);
    if (auto* ic = icon.Get()) ic->text = iconSprites[i];
    if (auto* t = toastText.Get()) {
        t->color = textColors[i];
        t->SetMessage(text);
    }
    if (auto* bg = background.Get()) bg->color = backgroundColors[i];
    if (auto* badge = iconBadge.Get()) badge->color = iconColors[i];
}

std::string UIToast::ShownText() const {
    const auto* t = toastText.Get();
    // Without a text component the stored message is translated instead.
    return t ? t->text : showText.Translate();
}

void UIToast::OnStateChange(UIState state) {
    if (state == UIState::Init) {
        if (InRange(toastType))
            if (auto* ic = icon.Get()) ic->text = iconSprites[Index(toastType)];
        if (auto* t = toastText.Get()) t->SetMessage(showText);
    } else if (state == UIState::HideComplete) {
        // Back to its pool for the next toast (destroyed when the scene keeps no pools).
        PoolExtension::GCObject(gameObject());
    }
}

}  // namespace Kelvor::UI

}  // namespace twofold
