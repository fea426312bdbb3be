#pragma once
// A button component over SoundManager: PlaySoundFx plays a named effect on click.
#include <string>

#include "engine/canvas/selectable.h"
#include "engine/core/component.h"

namespace twofold {

class PlaySoundFx : public engine::Component {
  public:
    engine::Ref<engine::Button> button;  // filled with the button on this object when empty
    std::string soundFx;
    void Awake() override;
};

}  // namespace twofold
