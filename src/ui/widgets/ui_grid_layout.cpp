/*
 * Places active children in a centred grid and, with the scaler, adapts that grid to its rect.
 * Layout computes every position afresh from cellSize, spacing and columns, and the grid runs it
 * each frame. The scaler writes cellSize and spacing into the grid and then calls Layout itself,
 * so the new sizes show at once. It remembers what it last fitted for and refits only when that
 * differs.
 */
#include "ui/widgets/ui_grid_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace twofold {

namespace Kelvor::UI {

int UIGridLayout::ActiveChildCount() const {
    int n = 0;
    for (int i = 0; i < transform()->childCount(); ++i)
        if (transform()->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
}

int UIGridLayout::Rows() const {
    const int n = ActiveChildCount();
    const int c = std::max(columns, 1);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. A column count below 1 is
    // taken as 1, which also avoids a division by zero.
    return (n + c - 1) / c;
}

void UIGridLayout::Layout() {
    const int c = std::max(columns, 1);
    const int n = ActiveChildCount();
    if (n == 0) return;
    // A single short row is centred by its own width: 2 children in 3 columns, with cells of 100
    // and gaps of 10, take 210. In a larger grid a short last row starts at the left.
    const int shown = std::min(n, c);
    const int rows = (n + c - 1) / c;
    const engine::Vector2 total{
        static_cast<float>(shown) * cellSize.x + static_cast<float>(shown - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const engine::Rect area = transform()->rect();
    const engine::Vector2 centre = area.center();
    int k = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        const float col = static_cast<float>(k % c), row = static_cast<float>(k / c);
        ++k;
        // Anchored positions then count from the centre of the rect, which is why the centre is
        // subtracted below.
        child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        child->SetSizeDelta(cellSize);
        const engine::Vector2 pivot = child->pivot();
        const float left = centre.x - total.x / 2 + col * (cellSize.x + spacing.x);
        const float top = centre.y + total.y / 2 - row * (cellSize.y + spacing.y);
        // Moves from the cell's corner to the child's pivot, with y pointing up. In the row of 210
        // above, a middle pivot puts the children at -105 + 50 = -55 and at 55.
        child->SetAnchoredPosition(
            {left + cellSize.x * pivot.x - centre.x, top - cellSize.y + cellSize.y * pivot.y - centre.y});
    }
}

void UILayoutGridContentScaler::OnEnable() {
    if (!gridLayout) {
        gridLayout = gameObject()->GetComponent<UIGridLayout>();
        rectTransform = transform();
    }
    if (!rectTransform) rectTransform = transform();
    ReScaleChildSize();
}

void UILayoutGridContentScaler::LateUpdate() {
    const UIGridLayout* grid = gridLayout.Get();
    const engine::Transform* rect = rectTransform.Get();
    if (!grid || !rect) return;
    // Rows are compared, not children: a child that fits into the last row needs no new fit, as
    // the grid's own Layout places it.
    if (rect->rect().size() != fittedFor_ || grid->Rows() != fittedRows_ || grid->columns != fittedColumns_ ||
        axis != fittedAxis_ || type != fittedType_)
        ReScaleChildSize();
}

void UILayoutGridContentScaler::ReScaleChildSize() {
    UIGridLayout* grid = gridLayout.Get();
    const engine::Transform* rect = rectTransform.Get();
    if (!grid || !rect) return;
    // Read once, before the first fit overwrites them. A cellSize or spacing set on the grid
    // afterwards is lost at the next fit.
    if (!measured_) {
        measured_ = true;
        authoredCell_ = grid->cellSize;
        authoredSpacing_ = grid->spacing;
    }
    const engine::Vector2 size = rect->rect().size();
    fittedFor_ = size;
    fittedRows_ = grid->Rows();
    fittedColumns_ = grid->columns;
    fittedAxis_ = axis;
    fittedType_ = type;
    const float cols = static_cast<float>(std::max(grid->columns, 1));
    const float rows = static_cast<float>(std::max(fittedRows_, 1));
    const bool horizontal = axis == Axis::Horizontal || axis == Axis::Both;
    const bool vertical = axis == Axis::Vertical || axis == Axis::Both;
    engine::Vector2 cell = authoredCell_, gap = authoredSpacing_;
    // With a width of 830, 4 columns of 100 and gaps of 10, the cells have 800 to share, so the
    // factor is 800 / 400 = 2.
    if (type == Type::KeepSpace) {
        // The factor that makes cells and gaps fill the rect exactly along an axis.
        const float fx = (size.x - (cols - 1) * gap.x) / (cols * cell.x);
        const float fy = (size.y - (rows - 1) * gap.y) / (rows * cell.y);
        float f = 1;
        if (horizontal && vertical)
            f = std::min(fx, fy);
        else if (horizontal)
            f = fx;
        else if (vertical)
            f = fy;
        // Held at 0 or more: gaps wider than the rect would make the cells negative.
        cell = cell * std::max(f, 0.0f);
    } else {
        // 3 cells of 100 in a width of 500 leave 200 for 2 gaps, so 100 each. Cells too wide for
        // the rect get no gap, and a single column keeps the authored one, since there is no gap
        // to divide by.
        if (horizontal && cols > 1) gap.x = std::max((size.x - cols * cell.x) / (cols - 1), 0.0f);
        if (vertical && rows > 1) gap.y = std::max((size.y - rows * cell.y) / (rows - 1), 0.0f);
    }
    grid->cellSize = cell;
    grid->spacing = gap;
    grid->Layout();
}

}  // namespace Kelvor::UI

}  // namespace twofold
