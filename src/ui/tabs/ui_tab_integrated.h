#pragma once
// Sliding pages: only the chosen page and the one before it are active; the old page slides out
// and the new one slides in from the side of travel. Fed by a bottom bar's OnActiveTab(new, old).
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "ui/core/ui_object.h"

namespace twofold {

namespace Kelvor::UI {

class UITabIntegrated : public engine::Component {
  public:
    std::vector<engine::Ref<UIObject>> tabs;       // the pages
    engine::Ref<engine::Transform> rectTransform;  // the strip; own when empty
    float duration = 0.3f;
    engine::Ease ease = engine::Ease::OutQuad;

    int currentIndex() const { return currentIndex_; }

    void Init();
    void OnTabActive(int index, int lastIndex);

  private:
    void Place(int page, float x);
    int currentIndex_ = 0;  // the virtual slot of the page in view
};

}  // namespace Kelvor::UI

}  // namespace twofold
