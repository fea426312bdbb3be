#include "game_core/board/board_model.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/expect.h"
#include "engine/log/log.h"

namespace twofold {

using Kind = BoardEvent::Kind;
using State = ModelBlock::State;

engine::Vector3 BoardModel::SlotPosition(float space, Vector2Int coord) {
    return {space * static_cast<float>(coord.x) - space * static_cast<float>(boardX - 1) * 0.5f,
            space * static_cast<float>(coord.y) - space * static_cast<float>(boardY) * 0.5f, 0};
}

void BoardModel::Emit(BoardEvent e) const {
    if (onEvent) onEvent(e);
}

void BoardModel::After(float seconds, std::function<void()> step) {
    if (seconds <= 0) {
        step();
        return;
    }
    clock_->After(seconds, [this, epoch = epoch_, step = std::move(step)] {
        if (epoch == epoch_) step();
    });
}

// ---------------------------------------------------------------- blocks and the grid

ModelBlock* BoardModel::Get(BlockId id) {
    return blocks_.Find(id);
}

const ModelBlock* BoardModel::Find(BlockId id) const {
    return blocks_.Find(id);
}

BlockId BoardModel::NewBlock(BigNumber value, Vector2Int position) {
    const BlockId id = nextId_++;
    blocks_.Insert(ModelBlock{id, value, position, State::Ready});
    return id;
}

BlockId BoardModel::Place(Vector2Int slot, BigNumber value) {
    const BlockId id = NewBlock(value, slot);
    PutAt(id, slot);
    return id;
}

void BoardModel::PutAt(BlockId id, Vector2Int slot) {
    ModelBlock* b = Get(id);
    if (!TWOFOLD_EXPECT(b && InGrid(slot), "a block of this board is put on one of its slots")) return;
    ClearSlotOf(*b);
    BlockId& there = grid_[static_cast<size_t>(IndexOf(slot))];
    if (there != 0 && there != id) blocks_.Erase(there);
    there = id;
    b->position = slot;
}

void BoardModel::SetValue(BlockId id, BigNumber value) {
    if (ModelBlock* b = Get(id)) b->value = value;
}

void BoardModel::ClearSlotOf(const ModelBlock& b) {
    if (!InGrid(b.position)) return;
    BlockId& slot = grid_[static_cast<size_t>(IndexOf(b.position))];
    if (slot == b.id) slot = 0;
}

void BoardModel::Forget(BlockId id) {
    if (const ModelBlock* b = Find(id)) ClearSlotOf(*b);
    blocks_.Erase(id);
}

void BoardModel::Clear() {
    ++epoch_;
    grid_.fill(0);
    blocks_.Clear();
    ResetCounters();
    combo_ = 0;
    waitProcessList_.clear();
    matchList_.clear();
    inFlight_.clear();
    pendingBreaks_ = 0;
    swapping_.clear();
}

void BoardModel::CopyGridFrom(const BoardModel& other) {
    Clear();
    speed = other.speed;
    cellSpace = other.cellSpace;
    // The blocks under their ids: cheaper than making each again, and a block's id tells nothing
    // but which block it is.
    blocks_.CopyFrom(other.blocks_);
    grid_ = other.grid_;
    nextId_ = std::max(nextId_, other.nextId_);
}

void BoardModel::ResetCounters() {
    currentDrop_ = 0;
    currentProcess_ = 0;
}

// ---------------------------------------------------------------- queries

BlockId BoardModel::At(int x, int y) const {
    if (x < 0 || x >= boardX || y < 0 || y >= boardY) return 0;
    return grid_[static_cast<size_t>(x + y * boardX)];
}

BigNumber BoardModel::ValueAt(int x, int y) const {
    const ModelBlock* b = Find(At(x, y));
    return b ? b->value : BigNumber::zero;
}

Vector2Int BoardModel::GetCoordBoard(int x, int startY) const {
    int y = startY;
    while (y - 1 >= 0 && !At(x, y - 1)) --y;
    return {x, y};
}

bool BoardModel::IsEmptyBoard() const {
    for (int x = 0; x < boardX; ++x)
        if (At(x, 0)) return false;
    return true;
}

bool BoardModel::IsFullBoard() const {
    for (int x = 0; x < boardX; ++x)
        if (!At(x, boardY - 1)) return false;
    return true;
}

int BoardModel::GetCellCount() const {
    return static_cast<int>(std::count_if(grid_.begin(), grid_.end(), [](BlockId id) { return id != 0; }));
}

bool BoardModel::CheckTopMatchValue(Column column, BigNumber value) const {
    const ModelBlock* top = Find(At(column.index(), boardY - 1));
    return !top || top->value == value;
}

bool BoardModel::LineFillCheck(Column column) const {
    return At(column.index(), boardY - 1) != 0;
}

// ---------------------------------------------------------------- moves

void BoardModel::Shoot(BlockId id, Column column) {
    if (!TWOFOLD_EXPECT(Alive(id), "a shot block exists")) return;
    const int x = column.index();
    Vector2Int target = GetCoordBoard(x, boardY);
    target.y = std::min(target.y, boardY - 1);
    MoveCell(id, {x, boardY - 1}, target);
}

void BoardModel::MoveCell(BlockId id, Vector2Int from, Vector2Int target) {
    ModelBlock* b = Get(id);
    if (!TWOFOLD_EXPECT(b, "a moved block exists")) return;
    b->state = State::Drop;
    b->position = target;
    SetCellToBoard(id);
    const bool stored = InGrid(target) && grid_[static_cast<size_t>(IndexOf(target))] == id;
    ++currentDrop_;
    waitProcessList_.insert(waitProcessList_.begin(), id);
    inFlight_.push_back(id);
    const float distance =
        engine::Vector3::Distance(SlotPosition(cellSpace, from), SlotPosition(cellSpace, target));
    const float seconds = speed > 0 ? distance / speed : 0;
    BoardEvent moved{Kind::Moved};
    moved.block = id;
    moved.from = from;
    moved.to = target;
    moved.seconds = seconds;
    moved.stored = stored;
    Emit(moved);
    After(seconds, [this, id] {
        auto it = std::find(inFlight_.begin(), inFlight_.end(), id);
        if (it == inFlight_.end()) return;  // already counted as ended
        inFlight_.erase(it);
        DropDone();
    });
}

void BoardModel::SetCellToBoard(BlockId id) {
    ModelBlock* b = Get(id);
    if (!b) return;
    auto refuse = [b] {
        engine::Debug::LogError("Cell: " + std::to_string(IndexOf(b->position)) +
                                " Coord: " + b->position.ToString() + " not empty");
    };
    if (!InGrid(b->position)) return refuse();
    BlockId& slot = grid_[static_cast<size_t>(IndexOf(b->position))];
    if (slot != 0 && slot != id) {
        ModelBlock* resting = Get(slot);
        if (!resting || !(resting->value == b->value)) return refuse();
        // In-place merge: no animation, no merge event, no score.
        b->value = (b->value * 2.0).compressed();
        BoardEvent e{Kind::InPlaceMerge};
        e.block = id;
        e.other = slot;
        e.value = b->value;
        blocks_.Erase(slot);
        Emit(e);
    }
    slot = id;
}

void BoardModel::DropDone() {
    --currentDrop_;
    if (currentDrop_ == 0) MatchCheckWaitList();
}

bool BoardModel::DropCell(BlockId id) {
    ModelBlock* b = Get(id);
    if (!b) return false;
    const Vector2Int from = b->position;
    const Vector2Int target = GetCoordBoard(from.x, from.y);
    if (target == from) return false;
    ClearSlotOf(*b);
    MoveCell(id, from, target);
    return true;
}

void BoardModel::DropAll() {
    bool anyFall = false;
    for (int x = 0; x < boardX; ++x)
        for (int y = 0; y < boardY; ++y)
            if (BlockId id = At(x, y); id && DropCell(id)) anyFall = true;
    if (anyFall) return;
    if (!waitProcessList_.empty()) {
        MatchCheckWaitList();
        return;
    }
    combo_ = 0;
    Emit({Kind::ComboReset});
    EndProcess();
}

// ---------------------------------------------------------------- merges

void BoardModel::MatchCheckWaitList() {
    matchList_.clear();
    // A copy, as the checks change the list; its storage is kept from call to call.
    std::vector<BlockId> examine;
    examine.swap(examineScratch_);
    examine.assign(waitProcessList_.begin(), waitProcessList_.end());
    for (BlockId id : examine) {
        const ModelBlock* b = Find(id);
        if (!b || b->state == State::Merged) continue;
        BlockId target = 0;
        if (MatchCheck(id, target, false)) {
            matchList_.push_back(target);
            ++combo_;
            BoardEvent e{Kind::Combo};
            e.count = combo_;
            Emit(e);
        }
    }
    examineScratch_.swap(examine);
    waitProcessList_ = matchList_;
    if (!matchList_.empty()) {
        BoardEvent e{Kind::ComboSound};
        e.count = combo_;
        Emit(e);
        return;  // the merge steps continue the process
    }
    if (combo_ == 0) Emit({Kind::Placement});
    combo_ = 0;
    Emit({Kind::ComboReset});
    EndProcess();
}

bool BoardModel::MatchCheck(BlockId id, BlockId& targetId, bool doCallback) {
    targetId = id;
    const ModelBlock* cell = Find(id);
    if (!cell) return false;
    const Vector2Int p = cell->position;
    const BlockId left = At(p.x - 1, p.y), right = At(p.x + 1, p.y);
    const BlockId below = At(p.x, p.y - 1), above = At(p.x, p.y + 1);
    const BigNumber v = cell->value;
    auto equal = [&](BlockId n) {
        const ModelBlock* o = Find(n);
        return o && n != id && o->value == v;
    };
    const bool mBelow = equal(below), mLeft = equal(left), mRight = equal(right), mAbove = equal(above);
    int k = 0;
    if (mBelow) {
        ++k;
        targetId = below;
    }
    if (mLeft) {
        ++k;
        targetId = id;
    }
    if (mRight) {
        ++k;
        targetId = id;
    }
    if (mAbove) {
        ++k;
        targetId = id;
    }
    if (k == 0) {
        if (doCallback) {
            combo_ = 0;
            Emit({Kind::ComboReset});
            EndProcess();
        }
        return false;
    }
    const BlockId target = targetId;
    ModelBlock* t = Get(target);
    t->value = (t->value * std::ldexp(1.0, k)).compressed();
    t->state = State::Ready;
    BoardEvent started{Kind::MergeStarted};
    started.block = target;
    started.value = t->value;
    Emit(started);
    if (mBelow && below != target) CellMoveMerge(below, target, 0);
    if (id != target) CellMoveMerge(id, target, 180);
    if (mLeft) CellMoveMerge(left, target, -90);
    if (mRight) CellMoveMerge(right, target, 90);
    if (mAbove) CellMoveMerge(above, target, 180);
    BoardEvent created{Kind::Created};
    created.block = target;
    created.value = Find(target)->value;
    Emit(created);
    return true;
}

void BoardModel::CellMoveMerge(BlockId id, BlockId targetId, float angle) {
    ModelBlock* b = Get(id);
    if (!b) return;
    b->state = State::Merged;
    ClearSlotOf(*b);
    ++currentProcess_;
    BoardEvent absorbed{Kind::Absorbed};
    absorbed.block = id;
    absorbed.other = targetId;
    absorbed.angle = angle;
    absorbed.seconds = kMergeAnimSeconds;
    Emit(absorbed);
    After(kMergeStepSeconds, [this] { EndMergeStep(); });
    BoardEvent merged{Kind::Merged};
    merged.block = id;
    merged.other = targetId;
    Emit(merged);
    blocks_.Erase(id);
}

void BoardModel::EndMergeStep() {
    --currentProcess_;
    if (currentProcess_ == 0) {
        Emit({Kind::MergesEnded});
        DropAll();
    }
}

void BoardModel::EndProcess() {
    Emit({Kind::ProcessDone});
}

// ---------------------------------------------------------------- boosters and clean-up

void BoardModel::Demolish(BlockId id) {
    if (const ModelBlock* b = Find(id)) ClearSlotOf(*b);
    blocks_.Erase(id);
    auto it = std::find(inFlight_.begin(), inFlight_.end(), id);
    if (it != inFlight_.end()) {
        inFlight_.erase(it);
        DropDone();
    }
}

bool BoardModel::BreakCell(int x, int y) {
    if (!isBoardReady()) return false;
    const BlockId id = At(x, y);
    if (!id) return false;
    BoardEvent e{Kind::BreakStarted};
    e.block = id;
    e.seconds = kBreakAnimSeconds;
    Emit(e);
    ++pendingBreaks_;
    After(kBreakDelaySeconds, [this, id] {
        if (Alive(id)) {
            BoardEvent removed{Kind::Removed};
            removed.block = id;
            Emit(removed);
            Demolish(id);
        }
        After(kBreakFallDelaySeconds, [this] {
            // Smashes picked within each other's delay fall together, as one process.
            if (--pendingBreaks_ > 0) return;
            DropAll();
        });
    });
    return true;
}

float BoardModel::BreakAllCell(BigNumber minValue) {
    bool found = false;
    for (BlockId id : grid_) {
        const ModelBlock* b = Find(id);
        if (!b || !(b->value <= minValue)) continue;
        found = true;
        BoardEvent e{Kind::BreakStarted};
        e.block = id;
        e.seconds = kBreakAnimSeconds;
        Emit(e);
        After(kBreakAllDelaySeconds, [this, id] {
            if (!Alive(id)) return;
            BoardEvent removed{Kind::Removed};
            removed.block = id;
            Emit(removed);
            Demolish(id);
        });
    }
    return found ? kBreakAllWaitSeconds : 0.0f;
}

bool BoardModel::Swap(BlockId a, BlockId b) {
    ModelBlock* ba = Get(a);
    ModelBlock* bb = Get(b);
    if (!ba || !bb || !isBoardReady() || a == b) return false;
    const Vector2Int fromA = ba->position, fromB = bb->position;
    std::swap(ba->position, bb->position);
    // Both slots are left empty while the two wait to move.
    if (InGrid(fromA)) grid_[static_cast<size_t>(IndexOf(fromA))] = 0;
    if (InGrid(fromB)) grid_[static_cast<size_t>(IndexOf(fromB))] = 0;
    swapping_.push_back(a);
    swapping_.push_back(b);
    BoardEvent e{Kind::SwapStarted};
    e.block = a;
    e.other = b;
    Emit(e);
    After(kSwapDelaySeconds, [this, a, b, fromA, fromB] {
        std::erase(swapping_, a);
        std::erase(swapping_, b);
        if (const ModelBlock* x = Find(a)) MoveCell(a, fromA, x->position);
        if (const ModelBlock* y = Find(b)) MoveCell(b, fromB, y->position);
        BoardEvent swapped{Kind::Swapped};
        swapped.block = a;
        swapped.other = b;
        Emit(swapped);
    });
    return true;
}

}  // namespace twofold
