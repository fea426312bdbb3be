/*
 * Wires each size button to set its percentage and paints the button of the current size in the
 * accent colours, the others in the secondary ones. Button i stands for kChoices[i] in both loops.
 */
#include "ui/widgets/ui_text_size_choice.h"

#include "engine/core/component_cast.h"
#include "ui/widgets/ui_theme.h"

namespace twofold {

namespace Kelvor::UI {

void UITextSizeChoice::Awake() {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (engine::Button* b = buttons[i].Get())
            b->onClick.Add([percent = TextSizeSetting::kChoices[i]] { TextSizeSetting::Set(percent); });
    listener_ = TextSizeSetting::OnChanged.Add([this](int) { Follow(); });
}

void UITextSizeChoice::OnDestroy() {
    TextSizeSetting::OnChanged.Remove(listener_);
}

void UITextSizeChoice::Follow() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* b = buttons[i].Get();
        auto* face = b ? engine::ComponentCast<engine::Image>(b->targetGraphic.Get()) : nullptr;
        // An empty slot, or a button whose target graphic is not an Image, is skipped and keeps
        // its colours.
        if (!face) continue;
        const bool chosen = TextSizeSetting::kChoices[i] == TextSizeSetting::percent();
        face->color = chosen ? Theme::kAccent : Theme::kSecondary;
        face->shadowColor = chosen ? Theme::kAccentShadow : Theme::kSecondaryShadow;
    }
}

}  // namespace Kelvor::UI

}  // namespace twofold
