#pragma once
// A button that goes back one screen: a click asks the screen manager to go back.
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"

namespace twofold {

namespace Kelvor::UI {

class UIBackButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;  // the button on this object when empty
    void Awake() override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
