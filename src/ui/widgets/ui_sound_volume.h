#pragma once
// The volume slider of the settings: moving it sets both the effects and the music volume, and its
// picture shows whether anything is audible.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"

namespace twofold {

namespace Kelvor::UI {

class UISoundVolume : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> soundImage;
    std::string soundSpriteOn, soundSpriteOFF;

    void Awake() override;
    void OnEnable() override;
    void OnVolumeChanged(float value);

  private:
    void ShowPicture(float value);
};

}  // namespace Kelvor::UI

}  // namespace twofold
