#pragma once
// Lays the active children out left to right across the full width of this rect. Every child gets
// an equal share of what is left after the extra widths (a LayoutElement's preferredWidth, when
// set) are taken, plus its own extra: a child that widens pushes its neighbours together.
#include "engine/core/component.h"

namespace twofold {

namespace Kelvor::UI {

class UIRowLayout : public engine::Component {
  public:
    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
    void Layout();
};

}  // namespace Kelvor::UI

}  // namespace twofold
