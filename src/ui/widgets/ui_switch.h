#pragma once
// An animated on/off switch: a knob that slides between -offset and +offset on its track while the
// knob's and the track's colours follow. A click flips it; a sideways drag puts it on the side the
// finger went to.
//
//   auto* s = go->AddComponent<UISwitch>();
//   s->OnValueChange.Add([](bool on) { ... });
//   s->SetIsOn(true);  // animates, and tells OnValueChange even when the value is unchanged
#include <functional>

#include "binding/property_table.h"
#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "engine/input/pointer_events.h"
#include "engine/math/vector.h"

namespace twofold {

namespace Kelvor::UI {

class UISwitch : public engine::Component,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public MVVM::Binding::IBindable {
  public:
    // "IsOn", told by the event "OnValueChange".
    const MVVM::Binding::PropertyTable& Properties() const override;
    std::string BindingName() const override;

    float handlerPositionOffset = 23;
    float transtionDuration = 0.2f;  // a full move from one side to the other, in seconds
    engine::Ref<engine::Transform> handler;
    engine::Ref<engine::Image> backgroundImage;
    engine::Color backGroundColorOn = engine::Color::White(), backGroundColorOff = engine::Color::White();
    engine::Ref<engine::Image> handlerImage;
    engine::Color handlerColorOn = engine::Color::White(), handlerColorOff = engine::Color::White();
    std::function<float(float)> animation = [](float t) { return t; };  // time 0..1 to factor
    engine::ListenerList<bool> OnValueChange;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value);
    bool moving() const { return moving_; }
    float durationLeft() const { return durationLeft_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  private:
    void Step();
    void JumpToTargets();
    bool _isOn = false;
    engine::Vector2 handlerTargetPosition;
    engine::Color backgroundTargetColor, hanlderTargetColor;
    float durationLeft_ = 0;
    bool moving_ = false;
};

}  // namespace Kelvor::UI

}  // namespace twofold
