#pragma once
// The new-range popup (screen NewQueueBlock): the block that stops being dealt and the new largest
// block; its OK button hides the popup and then runs the confirm action it was given.
#include <functional>

#include "base/numbers/big_number.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace twofold {

class UINewQueueBlock : public engine::Component {
  public:
    engine::Ref<engine::Image> addNew, remove;
    engine::Ref<engine::Image> addNewShadow, removeShadow;
    engine::Ref<engine::Text> addNewValueText, removeValueText;
    engine::Ref<engine::Button> OKButton;
    // Above 0: the tiles stand at -pairOffset and +pairOffset, and a lone new tile in the middle.
    float pairOffset = 0;

    // Each tile shows only when its value is above zero.
    void SetValues(BigNumber removeValue, BigNumber addNewValue);
    // Replaces the OK button's listeners: hide this screen, then run `checkReady`.
    void SetOkClick(std::function<void()> checkReady);
};

}  // namespace twofold
