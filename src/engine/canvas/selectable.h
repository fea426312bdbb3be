#pragma once
// Interactive widgets: buttons, toggles with groups, sliders. They react to pointer events and
// tell listeners; their look (pressed scale, tint) is drawn by the renderer from their state.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/delegate/delegate.h"
#include "engine/input/pointer_events.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    // The graphic tinted and scaled while pressed; defaults to one on the same object.
    Ref<Graphic> targetGraphic;
    float pressedScale = 0.94f;

    bool isPressed() const { return pressed_; }
    // Interactable here and through every canvas group above.
    bool IsInteractable() const;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

  private:
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
  public:
    ListenerList<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // What a tap does, for scripts and keyboard shortcuts: nothing unless interactable and active.
    bool Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    // Shown while on (a check mark or a knob).
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    ListenerList<bool> onValueChanged;

    bool isOn() const { return is_on_; }
    void SetIsOn(bool value);
    // Without telling listeners.
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;

  private:
    bool is_on_ = false;
};

// At most one toggle of the group is on; with allowSwitchOff false exactly one stays on.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    void Register(Toggle* toggle);

  private:
    std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Selectable, public IDragHandler, public IPointerClickHandler {
  public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<Transform> fillRect;    // stretched from the left up to the value
    Ref<Transform> handleRect;  // placed at the value
    ListenerList<float> onValueChanged;

    float value() const { return value_; }
    float normalizedValue() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void OnDrag(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void Start() override;

  private:
    void SetFromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
