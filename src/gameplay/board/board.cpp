#include "gameplay/board/board.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tween.h"
#include "gameplay/board/board_save.h"
#include "gameplay/effects/break_fx.h"
#include "gameplay/effects/fx_manager.h"
#include "gameplay/queue/cell_queue_controller.h"

namespace twofold {

using engine::Vector3;

Board::Board() : cells(boardX * boardY) {}

void Board::Awake() {
    comboController.owner = GetId();
}

void Board::Play(const std::string& sound) const {
    if (playSound)
        playSound(sound);
    else
        SoundManager::Play(sound);
}

// ---------------------------------------------------------------- set-up and storage

void Board::Init(float controllerCellSpace) {
    cellSpace = controllerCellSpace;
    if (auto* l = lines.Get()) l->SetActive(false);
}

void Board::CreateBoard(BigNumber /*blockHigh*/) {
    ResetBoard();
    if (auto* l = lines.Get()) l->SetActive(true);
    waitProcessList.clear();
    if (!LoadLevel()) cells.assign(boardX * boardY, nullptr);
    CreateBoardObjects();
}

bool Board::LoadLevel() {
    const std::string text = engine::PlayerPrefs::GetString(boardDataKey, "");
    if (text.empty()) return false;
    auto saved = SavedBoard::FromJson(text);
    if (!saved || saved->Items.empty()) return false;
    if (const std::string why = saved->CheckWhole(boardX, boardY); !why.empty()) {
        engine::Debug::LogWarning("Board: " + why + "; starting empty");
        return false;
    }
    std::vector<CellPtr> loaded(boardX * boardY);
    for (size_t i = 0; i < saved->Items.size(); ++i) {
        const SavedCell& s = saved->Items[i];
        if (s._value.Value == 0.0) continue;  // an empty slot
        auto cell = std::make_shared<Cell>();
        cell->position = s.position;
        cell->_value = s._value.compressed();
        loaded[i] = std::move(cell);
    }
    cells = std::move(loaded);
    return true;
}

void Board::CreateBoardObjects() {
    for (const CellPtr& cell : cells) {
        if (!cell || !(cell->value() > BigNumber::zero)) continue;
        CellComponent* view = CreateCell(cell);
        if (view) view->SetPosition(GetLocalPosition(cell->position), 0);
    }
}

CellComponent* Board::CreateCell(const CellPtr& cell) {
    if (!cell || !cellTemplate) return nullptr;
    engine::GameObject* go = engine::Instantiate(cellTemplate, transform());
    auto* view = go ? go->GetComponent<CellComponent>() : nullptr;
    if (!view) {
        engine::Debug::LogError("Board: the cell template has no CellComponent");
        return nullptr;
    }
    cell->view = view;
    go->SetActive(true);
    cell->state = Cell::State::Ready;
    view->SetValue(cell->value());
    view->UpdateColor(0);
    return view;
}

void Board::SaveLevel() {
    // An emptied board (the last block smashed) must not leave the previous board to come back.
    if (GetCellCount() == 0 && swapping_.empty()) return ClearData();
    if (IsEmptyBoard() || IsFullBoard()) return;
    SavedBoard saved;
    saved.Items.resize(cells.size());
    auto write = [&saved](const CellPtr& cell) {
        SavedCell& item = saved.Items[static_cast<size_t>(IndexOf(cell->position))];
        item.position = cell->position;
        item._value = cell->value();
    };
    for (const CellPtr& cell : cells)
        if (!Cell::IsNull(cell)) write(cell);  // an empty slot stays (0, 0), value 0
    for (const CellPtr& cell : swapping_)
        if (!Cell::IsNull(cell) && InGrid(cell->position)) write(cell);
    engine::PlayerPrefs::SetString(boardDataKey, saved.ToJson());
}

void Board::ClearData() {
    engine::PlayerPrefs::DeleteKey(boardDataKey);
}

void Board::ClearBoard() {
    if (auto* l = lines.Get()) l->SetActive(false);
    for (CellPtr& cell : cells) {
        if (!Cell::IsNull(cell)) cell->GC();
    }
    for (CellPtr& cell : swapping_)
        if (!Cell::IsNull(cell)) cell->GC();
    swapping_.clear();
    // A process that was still running belongs to the board that is gone: its timers must not
    // reach the next board.
    engine::tween::Kill(this);
    inFlight_.clear();
    pendingBreaks_ = 0;
    followers_.clear();
    waitProcessList.clear();
    matchList.clear();
    comboController.ResetCombo();
    ResetBoard();
}

void Board::ResetBoard() {
    currentDrop = 0;
    currentProcess = 0;
}

// ---------------------------------------------------------------- queries

CellPtr Board::GetCell(int x, int y) const {
    if (x < 0 || x >= boardX || y < 0 || y >= boardY) return nullptr;
    const CellPtr& c = cells[static_cast<size_t>(x + y * boardX)];
    return Cell::IsNull(c) ? nullptr : c;
}

Vector2Int Board::GetCoordBoard(int line, int startY) const {
    int y = startY;
    while (y - 1 >= 0 && !GetCell(line, y - 1)) --y;
    return {line, y};
}

Vector3 Board::GetLocalPosition(Vector2Int coord) const {
    return {cellSpace * static_cast<float>(coord.x) - cellSpace * static_cast<float>(boardX - 1) * 0.5f,
            cellSpace * static_cast<float>(coord.y) - cellSpace * static_cast<float>(boardY) * 0.5f, 0};
}

Vector2Int Board::PositionToCoord(Vector3 position) const {
    const Vector3 origin = transform()->position();
    const double space = cellSpace;
    // nearbyint in the default rounding mode rounds half to even.
    const double x = (static_cast<double>(position.x) - origin.x + space * (boardX - 1) * 0.5) / space;
    const double y = (static_cast<double>(position.y) - origin.y + space * boardY * 0.5) / space;
    return {static_cast<int32_t>(std::nearbyint(x)), static_cast<int32_t>(std::nearbyint(y))};
}

bool Board::IsEmptyBoard() const {
    for (int x = 0; x < boardX; ++x)
        if (GetCell(x, 0)) return false;
    return true;
}

bool Board::IsFullBoard() const {
    for (int x = 0; x < boardX; ++x)
        if (!GetCell(x, boardY - 1)) return false;
    return true;
}

int Board::GetCellCount() const {
    int n = 0;
    for (const CellPtr& c : cells)
        if (!Cell::IsNull(c)) ++n;
    return n;
}

void Board::ClearCell(Vector2Int coord) {
    if (InGrid(coord)) cells[static_cast<size_t>(IndexOf(coord))] = nullptr;
}

void Board::SetBlockValue(Vector2Int coord, BigNumber value) {
    if (CellPtr c = GetCell(coord)) {
        c->setValue(value);
        c->UpdateColor(0);
    }
}

void Board::SetFirstQueueBlock(BigNumber value) {
    if (auto* q = queue.Get()) q->SetFirstBlockQueue(value);
}

bool Board::CheckTopMatchValue(int line, BigNumber value) const {
    CellPtr top = GetCell(line, boardY - 1);
    return !top || top->value() == value;
}

bool Board::LineFillCheck(int line) const {
    return static_cast<bool>(GetCell(line, boardY - 1));
}

// ---------------------------------------------------------------- moves

void Board::MoveCell(const CellPtr& cell, int line) {
    if (Cell::IsNull(cell)) return;
    CellComponent* view = cell->view.Get();
    view->transform()->SetParent(transform(), true);
    view->transform()->SetLocalPosition(GetLocalPosition({line, boardY - 1}));
    Vector2Int target = GetCoordBoard(line, boardY);
    target.y = std::min(target.y, boardY - 1);
    MoveCell(cell, target);
}

void Board::MoveCell(const CellPtr& cell, Vector2Int target) {
    if (Cell::IsNull(cell)) return;
    CellComponent* view = cell->view.Get();
    cell->state = Cell::State::Drop;
    view->transform()->SetParent(transform(), true);
    cell->position = target;
    SetCellToBoard(cell);
    ++currentDrop;
    waitProcessList.insert(waitProcessList.begin(), cell);
    inFlight_.push_back(cell.get());
    const Vector3 to = GetLocalPosition(target);
    const float distance = Vector3::Distance(view->transform()->localPosition(), to);
    const float duration = speed > 0 ? distance / speed : 0;
    engine::Ref<Board> self(this);
    Cell* raw = cell.get();
    view->SetPosition(to, duration, [self, raw] {
        Board* b = self.Get();
        if (!b) return;
        auto it = std::find(b->inFlight_.begin(), b->inFlight_.end(), raw);
        if (it == b->inFlight_.end()) return;  // already counted as ended
        b->inFlight_.erase(it);
        b->DropDone();
    });
}

void Board::SetCellToBoard(const CellPtr& cell) {
    if (!InGrid(cell->position)) {
        engine::Debug::LogError("Cell: " + std::to_string(IndexOf(cell->position)) +
                                " Coord: " + cell->position.ToString() + " not empty");
        return;
    }
    CellPtr& slot = cells[static_cast<size_t>(IndexOf(cell->position))];
    if (!Cell::IsNull(slot) && slot != cell) {
        if (slot->value() == cell->value()) {
            // In-place merge: no animation, no event, no score.
            cell->setValue((cell->value() * 2.0).compressed());
            cell->UpdateColor(0);
            slot->GC();
        } else {
            engine::Debug::LogError("Cell: " + std::to_string(IndexOf(cell->position)) +
                                    " Coord: " + cell->position.ToString() + " not empty");
            return;
        }
    }
    slot = cell;
}

void Board::DropDone() {
    --currentDrop;
    if (currentDrop == 0) MatchCheckWaitList();
}

bool Board::DropCell(const CellPtr& cell) {
    const Vector2Int target = GetCoordBoard(cell->position.x, cell->position.y);
    if (target == cell->position) return false;
    ClearCell(cell->position);
    MoveCell(cell, target);
    return true;
}

void Board::DropAll() {
    bool anyFall = false;
    for (int x = 0; x < boardX; ++x) {
        for (int y = 0; y < boardY; ++y) {
            CellPtr cell = GetCell(x, y);
            if (cell && DropCell(cell)) anyFall = true;
        }
    }
    if (anyFall) return;
    if (!waitProcessList.empty()) {
        MatchCheckWaitList();
        return;
    }
    comboController.setCount(0);
    RaiseProcessDone();
}

// ---------------------------------------------------------------- merges

void Board::MatchCheckWaitList() {
    matchList.clear();
    const std::vector<CellPtr> examine = waitProcessList;
    for (const CellPtr& block : examine) {
        if (block->state == Cell::State::Merged || Cell::IsNull(block)) continue;
        CellPtr target;
        if (MatchCheck(block, target, false)) {
            matchList.push_back(target);
            comboController.AddCombo();
        }
    }
    waitProcessList = matchList;
    if (!matchList.empty()) {
        if (auto sound = comboController.GetSoundCombo()) Play(*sound);
        return;  // the merge animations' delayed step continues the process
    }
    if (comboController.count() == 0) Play("Placement");
    comboController.setCount(0);
    RaiseProcessDone();
}

bool Board::MatchCheck(const CellPtr& cell, CellPtr& targetCell, bool doCallback) {
    targetCell = cell;
    const Vector2Int p = cell->position;
    CellPtr left = GetCell(p.x - 1, p.y);
    CellPtr right = GetCell(p.x + 1, p.y);
    CellPtr below = GetCell(p.x, p.y - 1);
    CellPtr above = GetCell(p.x, p.y + 1);
    const BigNumber v = cell->value();
    auto equal = [&](const CellPtr& n) { return n && n != cell && n->value() == v; };
    const bool mBelow = equal(below), mLeft = equal(left), mRight = equal(right), mAbove = equal(above);
    int k = 0;
    if (mBelow) {
        ++k;
        targetCell = below;
    }
    if (mLeft) {
        ++k;
        targetCell = cell;
    }
    if (mRight) {
        ++k;
        targetCell = cell;
    }
    if (mAbove) {
        ++k;
        targetCell = cell;
    }
    if (k == 0) {
        if (doCallback) {
            comboController.setCount(0);
            RaiseProcessDone();
        }
        return false;
    }
    CellPtr target = targetCell;
    const engine::Color startColor = target->view ? target->view->renderColor() : engine::Color::White();
    target->setValue((target->value() * std::ldexp(1.0, k)).compressed());
    target->state = Cell::State::Ready;
    if (mBelow && below != target) CellMoveMerge(below, target, 0, startColor);
    if (cell != target) CellMoveMerge(cell, target, 180, startColor);
    if (mLeft) CellMoveMerge(left, target, -90, startColor);
    if (mRight) CellMoveMerge(right, target, 90, startColor);
    if (mAbove) CellMoveMerge(above, target, 180, startColor);
    OnCellCreated.Invoke(target);
    return true;
}

void Board::CellMoveMerge(const CellPtr& cell, const CellPtr& cellTarget, float angle,
                          engine::Color startColor) {
    const Vector3 at = cellTarget->worldPosition();
    cell->state = Cell::State::Merged;
    if (InGrid(cell->position)) {
        CellPtr& slot = cells[static_cast<size_t>(IndexOf(cell->position))];
        if (slot == cell) slot = nullptr;
    }
    ++currentProcess;
    cell->GC();
    engine::SpriteRenderer* fx = FxManager::EmitMergeFx(
        {at.x, at.y, at.z - 0.1f}, angle, startColor,
        cellTarget->view ? cellTarget->view->currentColor : startColor, kMergeFxSeconds);
    CellComponent* targetView = cellTarget->view.Get();
    if (fx && targetView) followers_.push_back({targetView, fx});
    engine::Ref<Board> self(this);
    engine::Ref<CellComponent> targetRef(targetView);
    cellTarget->AnimMerged(kMergeAnimSeconds, [self, targetRef](engine::Color c) {
        if (Board* b = self.Get()) b->RecolourFollowers(targetRef.Get(), c);
    });
    engine::tween::DelayedCall(kMergeStepSeconds, [self] {
        if (Board* b = self.Get()) b->EndMergeStep();
    }).SetTarget(this);
    OnCellMerged.Invoke(cell);
}

void Board::RecolourFollowers(const CellComponent* target, engine::Color color) {
    std::erase_if(followers_, [](const Follower& f) {
        const auto* s = f.sprite.Get();
        return !s || !f.target || !s->gameObject()->activeInHierarchy();
    });
    for (const Follower& f : followers_)
        if (f.target.Get() == target)
            f.sprite->color = engine::Color(color.r, color.g, color.b, f.sprite->color.a);
}

void Board::EndMergeStep() {
    --currentProcess;
    if (currentProcess == 0) {
        followers_.clear();
        DropAll();
    }
}

void Board::CellMergeDone(const CellPtr& /*cell*/) {
    EndMergeStep();
}

void Board::RaiseProcessDone() {
    ProcessDone.Invoke();
}

// ---------------------------------------------------------------- boosters and clean-up

void Board::PlayBreakFx(const CellPtr& cell) {
    if (auto* fx = breakFx.Get())
        fx->Play(cell->worldPosition(), cell->view ? cell->view->renderColor() : engine::Color::White());
}

void Board::Demolish(const CellPtr& cell) {
    if (InGrid(cell->position)) {
        CellPtr& slot = cells[static_cast<size_t>(IndexOf(cell->position))];
        if (slot == cell) slot = nullptr;
    }
    cell->GC();
    auto it = std::find(inFlight_.begin(), inFlight_.end(), cell.get());
    if (it != inFlight_.end()) {
        inFlight_.erase(it);
        DropDone();
    }
}

bool Board::BreakCell(int x, int y, Vector3& position) {
    position = Vector3::Zero();
    if (!isBoardReady()) return false;
    CellPtr cell = GetCell(x, y);
    if (!cell) return false;
    position = cell->worldPosition();
    cell->AnimBreak(kBreakAnimSeconds);
    ++pendingBreaks_;
    engine::Ref<Board> self(this);
    engine::tween::DelayedCall(kBreakDelaySeconds, [self, cell] {
        Board* b = self.Get();
        if (!b) return;
        if (!Cell::IsNull(cell)) {
            b->PlayBreakFx(cell);
            b->Play("break");
            b->Demolish(cell);
        }
        engine::tween::DelayedCall(kBreakFallDelaySeconds, [self] {
            Board* b2 = self.Get();
            if (!b2) return;
            // Smashes picked within each other's delay fall together, as one process.
            if (--b2->pendingBreaks_ > 0) return;
            b2->DropAll();
        }).SetTarget(b);
    }).SetTarget(this);
    return true;
}

float Board::BreakAllCell(BigNumber minValue) {
    bool found = false;
    engine::Ref<Board> self(this);
    for (const CellPtr& c : cells) {
        if (Cell::IsNull(c) || !(c->value() <= minValue)) continue;
        found = true;
        CellPtr cell = c;
        cell->AnimBreak(kBreakAnimSeconds);
        engine::tween::DelayedCall(kBreakAllDelaySeconds, [self, cell] {
            Board* b = self.Get();
            if (!b || Cell::IsNull(cell)) return;
            b->PlayBreakFx(cell);
            b->Play("break");
            b->Demolish(cell);
        }).SetTarget(this);
    }
    return found ? 0.3f : 0.0f;
}

bool Board::Swap(const CellPtr& cell1, const CellPtr& cell2) {
    if (Cell::IsNull(cell1) || Cell::IsNull(cell2) || !isBoardReady() || cell1 == cell2) return false;
    std::swap(cell1->position, cell2->position);
    ClearCell(cell1->position);
    ClearCell(cell2->position);
    engine::Ref<Board> self(this);
    CellPtr a = cell1, b = cell2;
    swapping_.push_back(a);
    swapping_.push_back(b);
    engine::tween::DelayedCall(kSwapDelaySeconds, [self, a, b] {
        Board* board = self.Get();
        if (!board) return;
        std::erase(board->swapping_, a);
        std::erase(board->swapping_, b);
        board->MoveCell(a, a->position);
        board->MoveCell(b, b->position);
        board->Play("swap");
    }).SetTarget(this);
    return true;
}

void Board::UpdateHiblock(BigNumber hiBlockValue) {
    if (!(hiBlockValue > BigNumber(1024.0, 0).compressed())) return;
    for (const CellPtr& c : cells) {
        if (Cell::IsNull(c)) continue;
        c->view->SetHiblock(c->value() >= hiBlockValue);
    }
}

}  // namespace twofold
