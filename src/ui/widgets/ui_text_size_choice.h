#pragma once
// The settings popup's text size choice: one button per size, the chosen one in the accent colour.
// A press stores and applies that size at once; a change made elsewhere repaints the buttons.
#include <array>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "ui/widgets/text_size_setting.h"

namespace twofold {

namespace Kelvor::UI {

class UITextSizeChoice : public engine::Component {
  public:
    // One per TextSizeSetting::kChoices, in that order.
    std::array<engine::Ref<engine::Button>, TextSizeSetting::kChoices.size()> buttons;

    void Awake() override;
    void OnEnable() override { Follow(); }
    void OnDestroy() override;

  private:
    void Follow();
    engine::Delegate<void(int)> listener_;
};

}  // namespace Kelvor::UI

}  // namespace twofold
