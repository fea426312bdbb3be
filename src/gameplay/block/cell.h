#pragma once
// One block record: its phase, its grid slot, its number and its view. Records are shared between
// the queue and the board (a queued block becomes a board block when shot), so they are held by
// shared pointer; the view is a weak reference and may be gone.
#include <functional>
#include <memory>

#include "base/numbers/big_number.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game_core/board/vector2_int.h"
#include "gameplay/block/cell_component.h"

namespace twofold {

class Cell {
  public:
    enum class State { Ready = 0, Drop = 1, Merged = 2 };

    State state = State::Ready;
    Vector2Int position;
    BigNumber _value;
    engine::Ref<CellComponent> view;

    const BigNumber& value() const { return _value; }
    // Stores the number and hands it to the view (text and target colour); the tile keeps its
    // colour until UpdateColor.
    void setValue(BigNumber v);

    // A slot is empty when it holds no record or a record whose view is gone (or going).
    static bool IsNull(const Cell* cell);
    static bool IsNull(const std::shared_ptr<Cell>& cell) { return IsNull(cell.get()); }

    void GC();
    engine::Vector3 localPosition() const;
    engine::Vector3 worldPosition() const;
    void UpdateColor(float duration, CellComponent::ColorCallback OnUpdate = {});
    void AnimBreak(float duration);
    void AnimMerged(float duration, CellComponent::ColorCallback OnUpdate = {});
    void RenewValue(BigNumber newValue, float duration);
};

using CellPtr = std::shared_ptr<Cell>;

// A block's view made from `blockTemplate` under `parent`, showing the record's value; null (with
// an error logged) when the template makes no CellComponent.
CellComponent* CreateBlockView(const engine::ObjectTemplate& blockTemplate, engine::Transform* parent,
                               Cell& cell);

}  // namespace twofold
