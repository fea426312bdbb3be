#pragma once
// One-purpose widgets: a picture for an on/off value, number and time texts, and a slider with its
// number.
#include <string>

#include "base/services/base_singleton.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"

namespace twofold {

namespace Kelvor::UI {

class UIBoolToSetImage : public engine::Component {
  public:
    engine::Ref<engine::Image> image;  // the image on this object when empty
    std::string OnSprite, OffSprite;
    void SetIsOn(bool on);
    void Awake() override;
};

class UIFloatToText : public engine::Component {
  public:
    std::string prefix, suffix;
    engine::Ref<engine::Text> textValue;
    bool emptyWhenValueZero = false;
    void OnValueUpdate(float value);
    void OnValueUpdate(int value);

  private:
    void Show(double value, const std::string& text);
};

class UISliderListener : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> textValue;
    void SetValue(int value, float percent);
    void SetEnable(bool enabled);
};

// "mm:ss" with the total minutes, which may pass 59 (3725 s is 62:05).
class UITimer : public engine::Component {
  public:
    engine::Ref<engine::Text> timeText;
    void OnTimeTick(float seconds);
    static std::string Format(float seconds);
};

// Holds the shared time text; its own format shows the minutes within the hour (3725 s is 02:05).
class UIController : public Base::BaseSingleton<UIController> {
  public:
    engine::Ref<engine::Text> timeText;
    static std::string FormatTime(float seconds);
};

}  // namespace Kelvor::UI

}  // namespace twofold
