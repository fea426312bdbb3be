#include "gameplay/board/board.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tween.h"
#include "gameplay/board/board_save.h"
#include "gameplay/effects/fx_manager.h"
#include "gameplay/queue/cell_queue_controller.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using engine::Vector3;

// The model's steps wait on the game's timers; they end with the board (ClearBoard kills them).
class Board::TweenClock : public BoardClock {
  public:
    explicit TweenClock(const Board* owner) : owner_(owner) {}
    void After(float seconds, std::function<void()> step) override {
        engine::tween::DelayedCall(seconds, std::move(step)).SetTarget(owner_);
    }

  private:
    const Board* owner_;
};

Board::Board()
    : clock_(std::make_unique<TweenClock>(this)),
      model_(*clock_),
      cells(boardX * boardY),
      currentDrop(model_.currentDropRef()),
      currentProcess(model_.currentProcessRef()) {
    model_.onEvent = [this](const BoardEvent& e) { OnModelEvent(e); };
}

Board::~Board() = default;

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
    model_.ClearWaitList();
    if (!LoadLevel()) cells.assign(boardX * boardY, nullptr);
    CreateBoardObjects();
}

bool Board::LoadLevel() {
    const std::string text = engine::PlayerPrefs::GetString(boardDataKey, "");
    if (text.empty()) return false;
    auto saved = SavedBoard::FromJson(text);
    // A board that cannot be restored is never dropped in silence: the player lost a game.
    const std::string why = !saved ? "not a saved board" : saved->CheckWhole(boardX, boardY);
    if (!why.empty()) {
        engine::Debug::LogError("Board: the saved unfinished game cannot be restored (" + why +
                                "); starting empty");
        Kelvor::UI::UIManager::ShowToast(kDroppedBoardText, ToastType::Warning, kDroppedBoardToastSeconds);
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
    if (GetCellCount() == 0 && model_.swapping().empty()) return ClearData();
    if (IsEmptyBoard() || IsFullBoard()) return;
    WriteSavedBoard();
}

void Board::SaveLostLevel() {
    if (GetCellCount() == 0) return ClearData();
    WriteSavedBoard();
}

void Board::WriteSavedBoard() {
    SavedBoard saved;
    saved.Items.resize(cells.size());
    auto write = [&saved](const CellPtr& cell) {
        SavedCell& item = saved.Items[static_cast<size_t>(IndexOf(cell->position))];
        item.position = cell->position;
        item._value = cell->value();
    };
    for (const CellPtr& cell : cells)
        if (!Cell::IsNull(cell)) write(cell);  // an empty slot stays (0, 0), value 0
    for (BlockId id : model_.swapping()) {
        const CellPtr cell = RecordOf(id);
        if (!Cell::IsNull(cell) && InGrid(cell->position)) write(cell);
    }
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
    for (BlockId id : model_.swapping())
        if (CellPtr cell = RecordOf(id); !Cell::IsNull(cell)) cell->GC();
    // A process that was still running belongs to the board that is gone: its timers must not
    // reach the next board.
    engine::tween::Kill(this);
    model_.Clear();
    records_.clear();
    ids_.clear();
    followers_.clear();
    comboController.ResetCombo();
    ResetBoard();
}

void Board::ResetBoard() {
    model_.ResetCounters();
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
    return BoardModel::SlotPosition(cellSpace, coord);
}

Vector2Int Board::PositionToCoord(Vector3 position) const {
    const Vector3 origin = transform()->position();
    const double space = cellSpace;
    // nearbyint in the default rounding mode rounds half to even.
    const double x = (static_cast<double>(position.x) - origin.x + space * (boardX - 1) * 0.5) / space;
    const double y = (static_cast<double>(position.y) - origin.y + space * boardY * 0.5) / space;
    return {static_cast<int32_t>(std::nearbyint(x)), static_cast<int32_t>(std::nearbyint(y))};
}

int Board::ColumnAt(Vector3 scenePosition) const {
    if (cellSpace <= 0) return -1;
    // Lines -2..2 from the centre; a tap exactly between two columns goes to the even line
    // (nearbyint rounds half to even).
    const float line = std::nearbyint((scenePosition.x - transform()->position().x) / cellSpace);
    if (!(std::fabs(line) <= static_cast<float>(boardX))) return -1;  // far off, or not a number
    const int column = static_cast<int>(line) + (boardX - 1) / 2;
    return column >= 0 && column < boardX ? column : -1;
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
    SyncModel();
    return model_.CheckTopMatchValue(line, value);
}

bool Board::LineFillCheck(int line) const {
    SyncModel();
    return model_.LineFillCheck(line);
}

// ---------------------------------------------------------------- the model behind the grid

BlockId Board::IdOf(const CellPtr& cell) const {
    auto it = ids_.find(cell.get());
    if (it != ids_.end()) {
        model_.SetValue(it->second, cell->value());
        return it->second;
    }
    const BlockId id = model_.NewBlock(cell->value(), cell->position);
    ids_[cell.get()] = id;
    records_[id] = cell;
    return id;
}

CellPtr Board::RecordOf(BlockId id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second;
}

void Board::ForgetRecord(BlockId id) const {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    ids_.erase(it->second.get());
    records_.erase(it);
}

void Board::SyncModel() const {
    model_.speed = speed;
    model_.cellSpace = cellSpace;
    for (int i = 0; i < boardX * boardY; ++i) {
        const Vector2Int slot{i % boardX, i / boardX};
        const CellPtr& record = cells[static_cast<size_t>(i)];
        const BlockId there = model_.At(slot);
        if (Cell::IsNull(record)) {
            if (there) {
                model_.Forget(there);
                ForgetRecord(there);
            }
            continue;
        }
        const BlockId id = IdOf(record);
        if (there == id) continue;
        if (there) {
            model_.Forget(there);
            ForgetRecord(there);
        }
        model_.PutAt(id, slot);
    }
}

std::vector<CellPtr> Board::waitProcessList() const {
    std::vector<CellPtr> out;
    for (BlockId id : model_.waitProcessList())
        if (CellPtr c = RecordOf(id)) out.push_back(std::move(c));
    return out;
}

std::vector<CellPtr> Board::matchList() const {
    std::vector<CellPtr> out;
    for (BlockId id : model_.matchList())
        if (CellPtr c = RecordOf(id)) out.push_back(std::move(c));
    return out;
}

// ---------------------------------------------------------------- the rules, handed to the model

void Board::MoveCell(const CellPtr& cell, int line) {
    if (Cell::IsNull(cell)) return;
    CellComponent* view = cell->view.Get();
    view->transform()->SetParent(transform(), true);
    view->transform()->SetLocalPosition(GetLocalPosition({line, boardY - 1}));
    SyncModel();
    model_.Shoot(IdOf(cell), line);
}

void Board::MoveCell(const CellPtr& cell, Vector2Int target) {
    if (Cell::IsNull(cell)) return;
    SyncModel();
    const Vector2Int from = InGrid(cell->position) ? cell->position : target;
    model_.MoveCell(IdOf(cell), from, target);
}

void Board::SetCellToBoard(const CellPtr& cell) {
    SyncModel();
    BlockId id = IdOf(cell);
    if (const ModelBlock* b = model_.Find(id); b && !(b->position == cell->position)) {
        model_.Forget(id);  // the record names another slot now: a fresh block there
        ForgetRecord(id);
        id = IdOf(cell);
    }
    model_.SetCellToBoard(id);
    if (InGrid(cell->position) && model_.At(cell->position) == id)
        cells[static_cast<size_t>(IndexOf(cell->position))] = cell;
}

void Board::DropDone() {
    model_.DropDone();
}

void Board::MatchCheckWaitList() {
    SyncModel();
    model_.MatchCheckWaitList();
}

bool Board::MatchCheck(const CellPtr& cell, CellPtr& targetCell, bool doCallback) {
    SyncModel();
    BlockId target = 0;
    const bool merged = model_.MatchCheck(IdOf(cell), target, doCallback);
    targetCell = RecordOf(target);
    return merged;
}

void Board::CellMergeDone(const CellPtr& /*cell*/) {
    model_.EndMergeStep();
}

void Board::DropAll() {
    SyncModel();
    model_.DropAll();
}

bool Board::DropCell(const CellPtr& cell) {
    SyncModel();
    return model_.DropCell(IdOf(cell));
}

bool Board::BreakCell(int x, int y, Vector3& position) {
    position = Vector3::Zero();
    SyncModel();
    CellPtr cell = GetCell(x, y);
    if (!cell || !model_.isBoardReady()) return false;
    position = cell->worldPosition();
    return model_.BreakCell(x, y);
}

float Board::BreakAllCell(BigNumber minValue) {
    SyncModel();
    return model_.BreakAllCell(minValue);
}

bool Board::Swap(const CellPtr& cell1, const CellPtr& cell2) {
    if (Cell::IsNull(cell1) || Cell::IsNull(cell2) || cell1 == cell2) return false;
    SyncModel();
    return model_.Swap(IdOf(cell1), IdOf(cell2));
}

void Board::UpdateHiblock(BigNumber hiBlockValue) {
    if (!(hiBlockValue > BigNumber(1024.0, 0).compressed())) return;
    for (const CellPtr& c : cells) {
        if (Cell::IsNull(c)) continue;
        c->view->SetHiblock(c->value() >= hiBlockValue);
    }
}

// ---------------------------------------------------------------- following the model

void Board::EmptySlotOf(const CellPtr& cell) {
    if (!InGrid(cell->position)) return;
    CellPtr& slot = cells[static_cast<size_t>(IndexOf(cell->position))];
    if (slot == cell) slot = nullptr;
}

void Board::OnMoved(const CellPtr& cell, const BoardEvent& e) {
    CellComponent* view = cell->view.Get();
    cell->state = Cell::State::Drop;
    if (view) view->transform()->SetParent(transform(), true);
    // The slot it left is empty when the model says so (a fall, a swap); a shot leaves none.
    if (InGrid(e.from) && !model_.At(e.from) && cells[static_cast<size_t>(IndexOf(e.from))] == cell)
        cells[static_cast<size_t>(IndexOf(e.from))] = nullptr;
    cell->position = e.to;
    if (e.stored) cells[static_cast<size_t>(IndexOf(e.to))] = cell;
    if (view) view->SetPosition(GetLocalPosition(e.to), e.seconds);
}

void Board::OnAbsorbed(const CellPtr& cell, const BoardEvent& e) {
    const CellPtr target = RecordOf(e.other);
    if (!target) return;
    const Vector3 at = target->worldPosition();
    cell->state = Cell::State::Merged;
    EmptySlotOf(cell);
    cell->GC();
    const engine::Color startColor = mergeStartColor_;
    engine::SpriteRenderer* fx = FxManager::EmitMergeFx(
        {at.x, at.y, at.z - 0.1f}, e.angle, startColor,
        target->view ? target->view->currentColor : startColor, BoardModel::kMergeFxSeconds);
    CellComponent* targetView = target->view.Get();
    if (fx && targetView) followers_.push_back({targetView, fx});
    engine::Ref<Board> self(this);
    engine::Ref<CellComponent> targetRef(targetView);
    target->AnimMerged(e.seconds, [self, targetRef](engine::Color c) {
        if (Board* b = self.Get()) b->RecolourFollowers(targetRef.Get(), c);
    });
}

void Board::OnModelEvent(const BoardEvent& e) {
    using Kind = BoardEvent::Kind;
    const CellPtr cell = RecordOf(e.block);
    switch (e.kind) {
        case Kind::Moved:
            if (cell) OnMoved(cell, e);
            break;
        case Kind::InPlaceMerge:
            if (cell) {
                cell->setValue(e.value);
                cell->UpdateColor(0);
            }
            if (CellPtr resting = RecordOf(e.other)) resting->GC();
            ForgetRecord(e.other);
            break;
        case Kind::MergeStarted:
            if (!cell) break;
            mergeStartColor_ = cell->view ? cell->view->renderColor() : engine::Color::White();
            cell->setValue(e.value);
            cell->state = Cell::State::Ready;
            break;
        case Kind::Absorbed:
            if (cell) OnAbsorbed(cell, e);
            break;
        case Kind::Merged:
            if (cell) OnCellMerged.Invoke(cell);
            ForgetRecord(e.block);
            break;
        case Kind::MergesEnded:
            followers_.clear();
            break;
        case Kind::Created:
            if (cell) OnCellCreated.Invoke(cell);
            break;
        case Kind::Combo:
            comboController.AddCombo();
            break;
        case Kind::ComboSound:
            if (auto sound = comboController.GetSoundCombo()) Play(*sound);
            break;
        case Kind::Placement:
            Play("Placement");
            break;
        case Kind::ComboReset:
            comboController.setCount(0);
            break;
        case Kind::BreakStarted:
            if (cell) cell->AnimBreak(e.seconds);
            break;
        case Kind::Removed:
            if (cell) {
                PlayBreakFx(cell);
                Play("break");
                EmptySlotOf(cell);
                cell->GC();
            }
            ForgetRecord(e.block);
            break;
        case Kind::SwapStarted:
            if (CellPtr other = RecordOf(e.other); cell && other) {
                std::swap(cell->position, other->position);
                ClearCell(cell->position);
                ClearCell(other->position);
            }
            break;
        case Kind::Swapped:
            Play("swap");
            break;
        case Kind::ProcessDone:
            ProcessDone.Invoke();
            break;
    }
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

void Board::PlayBreakFx(const CellPtr& cell) {
    FxManager::EmitBreakFx(cell->worldPosition(),
                           cell->view ? cell->view->renderColor() : engine::Color::White());
}

}  // namespace twofold
