/*
 * Runs a bar of toggle tabs in which the chosen tab widens and a highlight slides to it. A toggle
 * change reaches the element's OnValueChanged, which tells the controller through onClick before
 * starting its own width tween. The controller records the new index, raises OnActiveTab and sets
 * the target that Update moves the highlight towards. Elements have to be wired before the first
 * show switches a tab on, or the controller would not hear of it.
 */
#include "ui/tabs/ui_bot_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

bool UIBotBarElement::IsActive() const {
    const engine::Toggle* t = button.Get();
    return t && t->isOn();
}

void UIBotBarElement::Init() {
    if (!button) button = gameObject()->GetComponent<engine::Toggle>();
    if (!layoutElement) layoutElement = gameObject()->GetComponent<engine::LayoutElement>();
    if (!rectTransform) rectTransform = transform();
    // Init may run again, and the flag keeps a second listener from being added to the toggle.
    if (engine::Toggle* t = button.Get(); t && !listening_) {
        listening_ = true;
        engine::Ref<UIBotBarElement> self(this);
        t->onValueChanged.Add([self](bool on) {
            if (UIBotBarElement* e = self.Get()) e->OnValueChanged(on);
        });
    }
    OnInit.Invoke();
}

void UIBotBarElement::SetActiveWidth() {
    const engine::Transform* t = rectTransform ? rectTransform.Get() : transform();
    // Stores only the extra width: a tab 200 wide with a scale of 1.5 gets 100.
    activepreferredWidth = t->rect().width * (activeScaleWidth - 1);
}

void UIBotBarElement::TweenWidthTo(float width) {
    engine::LayoutElement* layout = layoutElement.Get();
    if (!layout) return;
    // Ends a width tween still running on this object, so that quick switching does not leave
    // widening and shrinking to fight over the same value.
    engine::tween::Kill(gameObject());
    engine::Ref<engine::LayoutElement> ref(layout);
    // A negative preferred width counts as 0, so the tween starts from no extra width.
    engine::tween::DOValue(std::max(layout->preferredWidth, 0.0f), width, activeDuration,
                           [ref](float w) {
                               if (engine::LayoutElement* l = ref.Get()) l->preferredWidth = w;
                           })
        .SetTarget(gameObject())
        .SetDecorative();
}

void UIBotBarElement::OnValueChanged(bool on) {
    if (onClick) onClick(this, on);
    if (on) {
        // Covers a tab switched on before FirstShow has measured it.
        if (activepreferredWidth <= 0) SetActiveWidth();
        TweenWidthTo(activepreferredWidth);
        OnSelect.Invoke();
    } else {
        TweenWidthTo(0);
        OnDeselect.Invoke();
    }
}

void UIBotBarController::Init() {
    // Hooked first: a bar that shows on Init has its first show inside it.
    if (!showHooked_) {
        showHooked_ = true;
        engine::Ref<UIBotBarController> self(this);
        OnShow.Add([self] {
            // A negative index means that no tab has been chosen yet, so later shows keep the
            // current tab.
            if (UIBotBarController* c = self.Get(); c && c->activeIndex_ < 0) c->FirstShow();
        });
    }
    lastActive_ = -1;
    UIObject::Init();
}

void UIBotBarController::FirstShow() {
    WireElements();  // a show may come before the first frame
    // Measured before a tab is switched on below, because the widening would otherwise be part of
    // the measured width.
    for (auto& ref : barElements)
        if (UIBotBarElement* e = ref.Get()) e->SetActiveWidth();
    if (barElements.empty()) return;
    engine::Transform* light = highlight.Get();
    if (UIBotBarElement* first = barElements.front().Get(); first && light) {
        const engine::Transform* t = first->rectTransform ? first->rectTransform.Get() : first->transform();
        light->SetSizeDelta({t->rect().width * first->activeScaleWidth, light->sizeDelta().y});
    }
    // The third tab is the starting one; a bar with fewer tabs starts with none chosen here.
    if (barElements.size() > 2)
        if (UIBotBarElement* third = barElements[2].Get())
            if (engine::Toggle* t = third->button.Get()) t->SetIsOn(true);
    // Set after the starting tab is on. From then on the group does not let the active tab be
    // switched off by tapping it.
    if (engine::ToggleGroup* g = toggleGroup.Get()) g->allowSwitchOff = false;
}

// Wired as soon as the bar wakes, so a tap in the frame the bar appears already selects.
void UIBotBarController::Awake() {
    UIObject::Awake();
    WireElements();
}

void UIBotBarController::Start() {
    WireElements();
}

void UIBotBarController::WireElements() {
    if (wired_) return;
    // The work is done once, so barElements has to be filled before the first call.
    wired_ = true;
    for (auto& ref : barElements) {
        UIBotBarElement* e = ref.Get();
        if (!e) continue;
        engine::Ref<UIBotBarController> self(this);
        e->onClick = [self](UIBotBarElement* element, bool on) {
            if (UIBotBarController* c = self.Get()) c->OnElementClicked(element, on);
        };
        e->Init();
        // Joins the group after Init, which may only just have found the toggle.
        if (engine::Toggle* t = e->button.Get(); t && toggleGroup) {
            t->group = toggleGroup;
            toggleGroup->Register(t);
        }
    }
}

void UIBotBarController::OnElementClicked(UIBotBarElement* element, bool) {
    if (!element) return;
    const auto at = std::find_if(barElements.begin(), barElements.end(),
                                 [element](const auto& ref) { return ref.Get() == element; });
    if (at == barElements.end()) return;
    const int index = static_cast<int>(at - barElements.begin());
    // The on/off flag is ignored, so a report from the tab that is already active must end here.
    if (index == activeIndex_) return;
    activeIndex_ = index;
    highlightTarget_ = element->rectTransform ? element->rectTransform
                                              : engine::Ref<engine::Transform>(element->transform());
    // The height is taken only when a slide begins. A new choice during a slide keeps the first
    // height instead of one from the middle of the movement.
    if (!moving_ && highlightTarget_ && highlight) {
        moving_ = true;
        moveStartY_ = highlight->position().y;
    }
    // Passes the new index and the one before it: going from tab 2 to tab 0 sends 0 and 2.
    OnActiveTab.Invoke(activeIndex_, lastActive_);
    lastActive_ = activeIndex_;
}

void UIBotBarController::Update() {
    if (!moving_) return;
    engine::Transform* light = highlight.Get();
    engine::Transform* target = highlightTarget_.Get();
    if (!light || !target) {
        moving_ = false;
        return;
    }
    const engine::Vector3 now = light->position();
    // Read again each frame, since the target can shift while the tabs change width.
    const float x = target->position().x;
    if (std::abs(now.x - x) <= 0.1f) {
        light->SetPosition({x, moveStartY_, now.z});
        moving_ = false;
        return;
    }
    // Under reduced motion the highlight jumps to its tab.
    const float f = engine::tween::ReducedMotion()
                        ? 1.0f
                        : std::clamp(engine::Time::deltaTime() * highlightMovingSpeed, 0.0f, 1.0f);
    light->SetPosition({now.x + f * (x - now.x), now.y + f * (moveStartY_ - now.y), now.z});
}

void UIBotBarController::ShowLastTab() {
    moving_ = false;
    if (activeIndex_ < 0 || activeIndex_ >= static_cast<int>(barElements.size())) return;
    UIBotBarElement* e = barElements[static_cast<size_t>(activeIndex_)].Get();
    // Forgetting the index gets the same tab past the check in OnElementClicked, so its event is
    // raised again. Clearing moving_ above makes the highlight's height be taken anew.
    activeIndex_ = -1;
    OnElementClicked(e, true);
}

}  // namespace Kelvor::UI

}  // namespace twofold
