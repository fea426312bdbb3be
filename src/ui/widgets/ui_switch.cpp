#include "ui/widgets/ui_switch.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/reduced_motion.h"

namespace twofold {

namespace Kelvor::UI {

const MVVM::Binding::PropertyTable& UISwitch::Properties() const {
    static const MVVM::Binding::PropertyTable table =
        MVVM::Binding::PropertyTable::Of<UISwitch>()
            .Property("IsOn", &UISwitch::IsOn, &UISwitch::SetIsOn)
            .Event("OnValueChange", &UISwitch::OnValueChange);
    return table;
}

std::string UISwitch::BindingName() const {
    return gameObject()->name();
}

void UISwitch::Awake() {
    // The click comes through a button on the same object, so scripts and keyboard focus reach it.
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<UISwitch> self(this);
        button->onClick.Add([self] {
            // The listener goes through a Ref and tests it, so a click does nothing once the
            // switch can no longer be reached.
            if (UISwitch* s = self.Get()) s->SetIsOn(!s->IsOn());
        });
    }
}

void UISwitch::SetIsOn(bool value) {
    _isOn = value;
    engine::Transform* knob = handler.Get();
    const engine::Vector2 current = knob ? knob->anchoredPosition() : engine::Vector2{};
    // Only x is driven; the knob keeps its own y, and so the distance below is purely sideways.
    handlerTargetPosition = {value ? handlerPositionOffset : -handlerPositionOffset, current.y};
    backgroundTargetColor = value ? backGroundColorOn : backGroundColorOff;
    hanlderTargetColor = value ? handlerColorOn : handlerColorOff;
    // A running move just turns towards the new targets; a new one lasts as long as the way left.
    if (!moving_) {
        const float way = 2 * handlerPositionOffset;
        const float distance = (handlerTargetPosition - current).Length();
        // With an offset of 23 the full way is 46, so a knob starting at the centre has 23 to go
        // and gets half of transtionDuration: 0.1 s of 0.2 s. A zero offset gives 0 and avoids the
        // division, and the next Step jumps.
        durationLeft_ = way > 0 ? std::clamp(transtionDuration * distance / way, 0.0f, transtionDuration) : 0;
        moving_ = true;
        // Update does not run on an inactive switch, so the move is finished here.
        if (!isActiveAndEnabled()) JumpToTargets();
    }
    OnValueChange.Invoke(value);
}

void UISwitch::Update() {
    if (moving_) Step();
}

void UISwitch::Step() {
    if (durationLeft_ <= 0) {
        JumpToTargets();
        return;
    }
    // The fixed step, not the frame's time: the move takes the same number of frames everywhere.
    durationLeft_ -= engine::Time::fixedDeltaTime();
    const float t = transtionDuration > 0 ? std::clamp(1 - durationLeft_ / transtionDuration, 0.0f, 1.0f) : 1;
    const float f = std::clamp(animation ? animation(t) : t, 0.0f, 1.0f);
    // Under reduced motion the knob jumps to its side; the colours still fade.
    const float slide = engine::tween::ReducedMotion() ? 1.0f : f;
    if (engine::Transform* knob = handler.Get())
        knob->SetAnchoredPosition(engine::Lerp(knob->anchoredPosition(), handlerTargetPosition, slide));
    if (engine::Image* img = handlerImage.Get()) img->color = engine::Lerp(img->color, hanlderTargetColor, f);
    if (engine::Image* img = backgroundImage.Get())
        img->color = engine::Lerp(img->color, backgroundTargetColor, f);
}

void UISwitch::JumpToTargets() {
    if (engine::Transform* knob = handler.Get()) knob->SetAnchoredPosition(handlerTargetPosition);
    if (engine::Image* img = handlerImage.Get()) img->color = hanlderTargetColor;
    if (engine::Image* img = backgroundImage.Get()) img->color = backgroundTargetColor;
    durationLeft_ = 0;
    moving_ = false;
}

void UISwitch::OnDisable() {
    // A move cut off by disabling is completed, so the switch does not come back halfway between
    // its two looks.
    if (moving_) JumpToTargets();
}

void UISwitch::OnDrag(engine::PointerEventData&) {}

void UISwitch::OnEndDrag(engine::PointerEventData& e) {
    const float dx = e.position.x - e.pressPosition.x;
    // Only the net travel counts: pressing at 100 and releasing at 140 turns it on, while ending
    // at the same x changes nothing.
    if (std::abs(dx) > 0) SetIsOn(dx > 0);
}

}  // namespace Kelvor::UI

}  // namespace twofold
