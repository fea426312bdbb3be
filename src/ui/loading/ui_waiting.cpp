#include "ui/loading/ui_waiting.h"

#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UIWaiting::OnStateChange(UIState state) {
    if (state == UIState::Show) {
        spinning_ = true;
        // Resuming keeps the step already pending, so the pace stays one step per 0.1 s.
        if (!Tween.IsActive()) Step();
    } else if (state == UIState::Hide) {
        spinning_ = false;
    }
}

void UIWaiting::Step() {
    engine::Ref<UIWaiting> self(this);
    Tween = engine::tween::DelayedCall(
                0.1f,
                [self] {
                    UIWaiting* w = self.Get();
                    if (!w || !w->spinning_) return;  // paused: the next show starts it again
                    if (auto* icon = w->iconRect.Get()) icon->SetLocalRotation(icon->localRotation() - 36.0f);
                    w->Step();
                },
                /*ignoreTimeScale=*/true)
                .SetTarget(this);
}

}  // namespace Kelvor::UI

}  // namespace twofold
