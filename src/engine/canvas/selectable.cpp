/*
 * Turns pointer events into state changes and listener calls for buttons, toggles and sliders.
 * Presses, clicks and drags are gated by IsInteractable(), whereas the value setters are not, so
 * code can change a locked widget. Setters store the new state before invoking listeners, and
 * their WithoutNotify variants update the state and visuals silently.
 */
#include "engine/canvas/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupAllowsInteraction(*this);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // A press interrupted by disabling must not still show when the widget is enabled again.
    pressed_ = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Unconditional, so a widget locked in mid-press is still released.
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Toggle::Awake() {
    Selectable::Awake();
    if (auto* g = group.Get()) g->Register(this);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    is_on_ = value;
    if (auto* g = graphic.Get()) g->gameObject()->SetActive(value);
}

void Toggle::SetIsOn(bool value) {
    // In a group without switch-off, the toggle that is on stays on until another takes over.
    if (auto* g = group.Get(); g && is_on_ && !value && !g->allowSwitchOff) return;
    if (is_on_ == value) return;
    SetIsOnWithoutNotify(value);
    // Moving from A to B, A goes off and its listeners hear false before B's listeners hear true.
    if (value)
        if (auto* g = group.Get()) g->NotifyToggleOn(this);
    onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!is_on_);
}

// Reached from both Awake and NotifyToggleOn, so a toggle already listed is not added twice.
void ToggleGroup::Register(Toggle* toggle) {
    for (const auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    Register(toggle);
    for (const auto& ref : toggles_) {
        Toggle* t = ref.Get();
        if (!t || t == toggle || !t->isOn()) continue;
        // Bypasses SetIsOn, which would refuse to turn this toggle off when allowSwitchOff is
        // false.
        t->SetIsOnWithoutNotify(false);
        t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

float Slider::normalizedValue() const {
    // Equal bounds would otherwise divide by zero.
    if (maxValue - minValue == 0) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
    // std::clamp requires ordered bounds; min and max keep that true when minValue exceeds
    // maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping and rounding: at 1 in a 0 to 1 range, SetValue(5) lands on 1 again
    // and notifies nobody.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    const Transform* t = transform();
    const Vector2 local = t->InverseTransformPoint(Vector3(e.position)).xy();
    const Rect r = t->rect();
    // With r.x -100 and width 200, a local x of 50 gives 0.75; in a 0 to 10 range that is 7.5, or
    // 8 with wholeNumbers.
    const float n = r.width > 0 ? Clamp01((local.x - r.x) / r.width) : 0;
    SetValue(minValue + n * (maxValue - minValue));
}

void Slider::OnDrag(PointerEventData& e) {
    SetFromPointer(e);
}
void Slider::OnPointerClick(PointerEventData& e) {
    SetFromPointer(e);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (Transform* f = fillRect.Get()) {
        f->SetAnchors({0, 0}, {n, 1});
        // A zero size delta makes the fill span exactly its anchors, so n = 0.3 covers the left
        // 30% of the parent.
        f->SetSizeDelta({0, 0});
        f->SetAnchoredPosition({0, 0});
    }
    if (Transform* h = handleRect.Get()) {
        // Both anchors share the same x, so the handle moves with n without stretching; its size
        // delta is left alone.
        h->SetAnchors({n, 0}, {n, 1});
        h->SetAnchoredPosition({0, 0});
    }
}

}  // namespace engine
