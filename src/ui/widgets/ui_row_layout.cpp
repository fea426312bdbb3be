/*
 * Lays out a row in two passes, run on enable and again every LateUpdate. The first pass picks the
 * children that take part and sums their extra widths, because no share is known until that sum is
 * complete. The second walks the same list from the left edge, sizing and placing each child.
 */
#include "ui/widgets/ui_row_layout.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"

namespace twofold {

namespace Kelvor::UI {

void UIRowLayout::Layout() {
    engine::Transform* row = transform();
    std::vector<std::pair<engine::Transform*, float>> children;
    float extras = 0;
    for (int i = 0; i < row->childCount(); ++i) {
        engine::Transform* child = row->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        const auto* hint = child->gameObject()->GetComponent<engine::LayoutElement>();
        if (hint && hint->ignoreLayout) continue;
        const float extra = hint ? std::max(hint->preferredWidth, 0.0f) : 0;
        extras += extra;
        children.emplace_back(child, extra);
    }
    if (children.empty()) return;
    const engine::Rect area = row->rect();
    // For a 300 wide row with three children and one extra of 60, the share is 240 / 3 = 80, so
    // that child gets 140. Extras beyond the row's width leave a share of 0, and the children then
    // run past the right edge.
    const float share = std::max(area.width - extras, 0.0f) / static_cast<float>(children.size());
    float left = area.x;
    for (auto [child, extra] : children) {
        const float width = share + extra;
        child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        child->SetSizeDelta({width, area.height});
        // The anchors put the child's pivot at the row's centre.
        const engine::Vector2 pivot = child->pivot();
        child->SetAnchoredPosition({left + width * pivot.x - (area.x + area.width * 0.5f),
                                    area.y + area.height * pivot.y - (area.y + area.height * 0.5f)});
        left += width;
    }
}

}  // namespace Kelvor::UI

}  // namespace twofold
