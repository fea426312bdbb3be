/*
 * Keeps the row of blocks waiting to be shot, head first, each slot half the size of the one
 * before. Init must come first, since no block can be made without the board's transform. The row
 * is then fed in one of two ways: Follow and ShowQueue mirror a Game, whose events advance it and
 * leave the shot block for TakeShotBlock, or CreateStartQueue and GetCell draw the values here.
 * Both ways take the head off, slide the rest up and add one block at the end.
 */
#include "gameplay/queue/cell_queue_controller.h"

#include <cmath>
#include <utility>

#include "engine/tween/tween.h"

namespace twofold {

float CellQueueController::SlotScale(int index) const {
    return cellSpace / std::ldexp(1.0f, index);
}

engine::Vector3 CellQueueController::SlotPosition(int index, bool created) const {
    const float c = SlotScale(index);
    if (index == 0 || !created) return {c * 0.5f - 0.5f, 0, 0};
    return {SlotScale(index - 1) + c * 0.5f - 0.5f + 0.1f, c * 0.5f, 0};
}

void CellQueueController::Init(engine::ObjectTemplate blocks, engine::Transform* board, float space,
                               std::shared_ptr<BlockGenerator> drawTable) {
    blockTemplate = std::move(blocks);
    boardSpace = engine::Ref<engine::Transform>(board);
    cellSpace = space;
    generator = std::move(drawTable);
}

void CellQueueController::OnEnable() {
    if (auto* b = bg.Get()) b->SetActive(false);
}

void CellQueueController::OnDestroy() {
    Follow(nullptr);
}

// The handler captures this, so the subscription must end before the controller does; OnDestroy
// passes nullptr for that.
void CellQueueController::Follow(Game* game) {
    if (game_) game_->Unsubscribe(gameToken_);
    game_ = game;
    gameToken_ = game ? game->Subscribe([this](const PlayEvent& e) { OnPlayEvent(e); }) : 0;
}

// Appends behind whatever is already shown, so an earlier row has to be cleared first.
void CellQueueController::ShowQueue() {
    if (auto* b = bg.Get()) b->SetActive(true);
    if (!game_) return;
    for (const BigNumber& value : game_->queue())
        if (!AppendBlock(value)) break;
}

bool CellQueueController::AppendBlock(BigNumber value) {
    CellPtr cell = MakeBlock(value);
    if (!cell) return false;
    const int index = static_cast<int>(preShootCells.size());
    cell->view->SetPosition(SlotPosition(index, true), 0);
    cell->view->SetScale(SlotScale(index), 0);
    preShootCells.push_back(cell);
    return true;
}

void CellQueueController::OnPlayEvent(const PlayEvent& e) {
    switch (e.kind) {
        case PlayEvent::Kind::QueueAdvanced: {
            if (preShootCells.empty()) return;
            shot_ = preShootCells.front();
            preShootCells.pop_front();
            if (auto* v = shot_->view.Get()) {
                StopTweens(*v);
                v->transform()->SetParent(boardSpace.Get(), true);
            }
            // Slide first, add second: SortQueue stops the tweens of every block in the row and
            // would cut short the new one's growth.
            SortQueue();
            AddNewCell(e.value);
            break;
        }
        case PlayEvent::Kind::QueueRenewed:
            if (e.index >= 0 && e.index < static_cast<int>(preShootCells.size()))
                preShootCells[static_cast<size_t>(e.index)]->RenewValue(e.value, e.seconds);
            break;
        default:
            break;
    }
}

// Hands the block over once; a second call gives null until the queue advances again.
CellPtr CellQueueController::TakeShotBlock() {
    return std::exchange(shot_, nullptr);
}

BigNumber CellQueueController::GetTestNumber() {
    ++testPow;
    if (testPow <= 2) return BigNumber(2.0, 0);
    cacheTestNumber = (cacheTestNumber * 2.0).compressed();
    return cacheTestNumber;
}

BigNumber CellQueueController::NextValue() {
    if (debugMode) return GetTestNumber();
    return generator ? generator->RandomByRate() : BigNumber(2.0, 0);
}

// AppendBlock and AddNewCell use the view unchecked, so a failed view has to come back as a null
// cell.
CellPtr CellQueueController::MakeBlock(BigNumber value) {
    engine::Transform* space = boardSpace.Get();
    if (!space) return nullptr;
    auto cell = std::make_shared<Cell>();
    cell->_value = value;
    CellComponent* view = CreateBlockView(blockTemplate, space, *cell);
    if (!view) return nullptr;
    view->transform()->SetParent(transform(), false);
    return cell;
}

// Only tops the row up to queueCellCount. forceValue goes to the first block added, which is the
// head only if the row was empty, and debugMode overrides it.
void CellQueueController::CreateStartQueue(BigNumber forceValue) {
    if (auto* b = bg.Get()) b->SetActive(true);
    for (int i = 0; static_cast<int>(preShootCells.size()) < queueCellCount; ++i) {
        BigNumber value;
        if (debugMode)
            value = GetTestNumber();
        else if (i == 0 && forceValue > BigNumber::zero)
            value = forceValue;
        else
            value = generator ? generator->RandomByRate() : BigNumber(2.0, 0);
        // A failed append leaves the size unchanged, so without this break the loop would never
        // end.
        if (!AppendBlock(value)) break;
    }
    isReady = true;
}

void CellQueueController::StopTweens(CellComponent& view) {
    engine::tween::Kill(view.transform());
    // A renew cut short would leave the tile half-way to white: give it its value's colour.
    view.UpdateColor(0);
}

// Gives null while isReady is false, which limits shots to one per kReadySeconds.
CellPtr CellQueueController::GetCell(engine::Transform* parent) {
    if (!isReady || preShootCells.empty()) return nullptr;
    isReady = false;
    CellPtr head = preShootCells.front();
    preShootCells.pop_front();
    if (auto* v = head->view.Get()) {
        StopTweens(*v);
        v->transform()->SetParent(parent, true);
    }
    SortQueue();
    AddNewCell(NextValue());
    // The delayed call holds a Ref rather than this, so it does nothing if the controller is gone
    // by then.
    engine::Ref<CellQueueController> self(this);
    engine::tween::DelayedCall(kReadySeconds, [self] {
        if (auto* q = self.Get()) q->isReady = true;
    }).SetTarget(this);
    return head;
}

void CellQueueController::SortQueue() {
    int i = 0;
    for (const CellPtr& cell : preShootCells) {
        if (auto* v = cell->view.Get()) {
            StopTweens(*v);
            engine::tween::DOLocalMove(v->transform(), SlotPosition(i, false), kSlideSeconds).SetDecorative();
            engine::tween::DOScale(v->transform(), SlotScale(i), kSlideSeconds).SetDecorative();
        }
        ++i;
    }
}

void CellQueueController::AddNewCell(BigNumber value) {
    CellPtr cell = MakeBlock(value);
    if (!cell) return;
    CellComponent* v = cell->view.Get();
    // An empty configured row has no last slot; index -1 would double the scale.
    if (queueCellCount <= 0) {
        v->SetPosition({0, 0, 0}, 0);
        v->SetScale(cellSpace, 0);
    } else {
        const int last = queueCellCount - 1;
        v->SetPosition(SlotPosition(last, true), 0);
        v->SetScale(SlotScale(last), 0.0f, kSlideSeconds);
    }
    preShootCells.push_back(cell);
}

BigNumber CellQueueController::GetTopCellValue() const {
    return preShootCells.empty() ? BigNumber::zero : preShootCells.front()->value();
}

void CellQueueController::Clear() {
    if (auto* b = bg.Get()) b->SetActive(false);
    for (const CellPtr& cell : preShootCells)
        if (!Cell::IsNull(cell)) cell->GC();
    preShootCells.clear();
    // A shot block nobody took is still owned here; one already taken is left to its taker.
    if (!Cell::IsNull(shot_)) shot_->GC();
    shot_ = nullptr;
}

void CellQueueController::SetEnable(bool isEnable) {
    gameObject()->SetActive(isEnable);
    // Set after the object, because OnEnable hides the background.
    if (auto* b = bg.Get()) b->SetActive(isEnable);
}

}  // namespace twofold
