#pragma once
// The settings popup's language row: the active language by its own name between two arrows that
// step through the offered languages. A step applies the language at once and stores it.
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"

namespace twofold {

namespace Kelvor::UI {

class UILanguagePicker : public engine::Component {
  public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Button> previousButton, nextButton;

    void Awake() override;
    void OnEnable() override;
    // Moves `by` languages along the offered list (wrapping) and applies that one.
    void Step(int by);

  private:
    void ShowName();
};

}  // namespace Kelvor::UI

}  // namespace twofold
