#pragma once
// The floating combo toast: "COMBO x" and a count (or a picture) that rises over the board and
// destroys itself when the move ends. Every toast is its own copy, so toasts may overlap.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace twofold {

namespace Kelvor::UI {

class UIComboToast : public engine::Component {
  public:
    engine::Ref<engine::Transform> rectTransform;  // own when empty
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;

    void Show(int count, float duration);
    void Show(const std::string& sprite, float duration);

    void Awake() override;

  private:
    void Rise(float duration);
};

}  // namespace Kelvor::UI

}  // namespace twofold
