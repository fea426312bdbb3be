#pragma once
// A grid of equal cells: the active children in rows of `columns`, from the top left, the whole
// grid centred in this rect. UILayoutGridContentScaler fits the cells or the gaps to the rect.
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace twofold {

namespace Kelvor::UI {

class UIGridLayout : public engine::Component {
  public:
    engine::Vector2 cellSize{100, 100};
    engine::Vector2 spacing;
    int columns = 1;

    int ActiveChildCount() const;
    int Rows() const;
    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
    void Layout();
};

// Fits a grid into its rect along `axis`: KeepSpace keeps the gaps and scales the cells (in
// proportion, by the tighter axis for Both); KeepSize keeps the cells and spreads the gaps. It
// works from the grid's authored sizes, so fitting again after the rect changed does not compound.
class UILayoutGridContentScaler : public engine::Component {
  public:
    enum class Axis { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
    enum class Type { KeepSpace = 0, KeepSize = 1 };

    engine::Ref<UIGridLayout> gridLayout;
    engine::Ref<engine::Transform> rectTransform;
    Axis axis = Axis::Both;
    Type type = Type::KeepSpace;

    void OnEnable() override;
    void LateUpdate() override;
    void ReScaleChildSize();

  private:
    bool measured_ = false;
    engine::Vector2 authoredCell_, authoredSpacing_;
    engine::Vector2 fittedFor_{-1, -1};  // what the last fit was for: rect size, grid, settings
    int fittedRows_ = -1, fittedColumns_ = -1;
    Axis fittedAxis_ = Axis::None;
    Type fittedType_ = Type::KeepSpace;
};

}  // namespace Kelvor::UI

}  // namespace twofold
