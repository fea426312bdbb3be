/*
 * Puts a BoardModel on screen: the model decides what happens to the blocks, and this class gives
 * them views, movement, effects and sounds. The model is the board's own or, after Follow, that of
 * a Game. Requests such as Swap or BreakCell go to the model, whose events come back through
 * OnModelEvent; records_ leads from the block id in an event to the record and view. Hence a block
 * needs its record before its events arrive. The board, and a followed game's queue, are also
 * saved to and restored from PlayerPrefs.
 */
#include "gameplay/board/board.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "engine/log/expect.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tween.h"
#include "game_core/game.h"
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
        // The tag has to be the same pointer that ClearBoard hands to Kill, or the waiting steps
        // would not be found.
        engine::tween::DelayedCall(seconds, std::move(step)).SetTarget(owner_);
    }

  private:
    const Board* owner_;
};

Board::Board() : clock_(std::make_unique<TweenClock>(this)), ownModel_(*clock_), model_(&ownModel_) {
    ownModel_.onEvent = [this](const BoardEvent& e) { OnModelEvent(e); };
}

// Ends the subscription to a followed game, whose callback captures this board.
Board::~Board() {
    Follow(nullptr);
}

// Passing null returns to the board's own model. The old game is unsubscribed first so that its
// events no longer arrive, and the records are dropped because their ids were given out by the
// model being left; CreateBoard makes records for the blocks of the new one.
void Board::Follow(Game* game) {
    if (game_) game_->Unsubscribe(gameToken_);
    game_ = game;
    gameToken_ = 0;
    model_ = game ? &game->board() : &ownModel_;
    if (game) gameToken_ = game->Subscribe([this](const PlayEvent& e) { OnPlayEvent(e); });
    records_.clear();
    UseSettings();
}

// Board events take the same path as those of the own model. Of the other kinds, Shot alone
// matters here, because it moves a block from the queue to the board.
void Board::OnPlayEvent(const PlayEvent& e) {
    if (e.kind == PlayEvent::Kind::Board) return OnModelEvent(e.board);
    if (e.kind != PlayEvent::Kind::Shot) return;
    // The queue's head block is the one shot: its record and view go on showing it.
    CellQueueController* q = queue.Get();
    CellPtr cell = q ? q->TakeShotBlock() : nullptr;
    if (Cell::IsNull(cell)) return;
    // Filed under the id the game gave the block, so that the events that follow find this record.
    records_[e.block] = cell;
    CellComponent* view = cell->view.Get();
    // The block leaves the queue's parent for the board's, then is put in the last row of the
    // chosen column, where its flight starts.
    view->transform()->SetParent(transform(), true);
    view->transform()->SetLocalPosition(GetLocalPosition({e.column.index(), boardY - 1}));
    UseSettings();
}

void Board::Awake() {
    comboController.owner = GetId();
}

// A playSound that has been set replaces the SoundManager altogether.
void Board::Play(const std::string& sound) const {
    if (playSound)
        playSound(sound);
    else
        SoundManager::Play(sound);
}

// ---------------------------------------------------------------- set-up and storage

void Board::Init(float controllerCellSpace) {
    // Positions are worked out from this spacing, so it has to be set before CreateBoard places
    // any view.
    cellSpace = controllerCellSpace;
    UseSettings();
    if (auto* l = lines.Get()) l->SetActive(false);
}

// Fills the board in one of two ways. The own model is emptied of the recorded blocks and refilled
// from the save; a followed game's model is taken as it stands. Both then get records for blocks
// that have none, and the views come last.
void Board::CreateBoard(BigNumber /*blockHigh*/) {
    ResetBoard();
    if (auto* l = lines.Get()) l->SetActive(true);
    model_->ClearWaitList();
    if (!game_) {
        // A board made again starts from the saved board alone (or an empty one).
        for (const auto& [id, record] : records_) model_->Forget(id);
        records_.clear();
        for (const auto& [slot, value] : LoadSavedBlocks()) model_->Place(slot, value);
    }
    // A followed game has set its blocks already: they get their records and views.
    for (int i = 0; i < boardX * boardY; ++i) {
        // Slots are counted row by row: in a grid 5 wide, i = 7 is column 2 of row 1.
        const Vector2Int slot{i % boardX, i / boardX};
        const ModelBlock* block = model_->Find(model_->At(slot));
        if (!block || RecordOf(block->id)) continue;
        auto cell = std::make_shared<Cell>();
        cell->position = slot;
        // Written directly, since there is no view yet; CreateBlockView passes the number on when
        // it makes one.
        cell->_value = block->value;
        records_[block->id] = std::move(cell);
    }
    CreateBoardObjects();
}

// An empty list can mean that nothing was saved, which passes quietly, or that the save was
// unusable, which is logged and shown to the player. One bad part rejects the whole board: no
// block of a damaged save is used.
std::vector<std::pair<Vector2Int, BigNumber>> Board::LoadSavedBlocks() const {
    std::vector<std::pair<Vector2Int, BigNumber>> blocks;
    const std::string text = engine::PlayerPrefs::GetString(boardDataKey, "");
    if (text.empty()) return blocks;
    auto saved = SavedBoard::FromJson(text);
    // A board that cannot be restored is never dropped in silence: the player lost a game.
    const std::string why = !saved ? "not a saved board" : saved->CheckWhole(boardX, boardY);
    if (!why.empty()) {
        engine::Debug::LogError("Board: the saved unfinished game cannot be restored (" + why +
                                "); starting empty");
        Kelvor::UI::UIManager::ShowToast(locale::Msg(kDroppedBoardText), ToastType::Warning,
                                         kDroppedBoardToastSeconds);
        return blocks;
    }
    for (const SavedCell& s : saved->Items)
        if (s._value.Value != 0.0) blocks.emplace_back(s.position, s._value.compressed());  // else empty
    return blocks;
}

// Returns an empty list both when no queue was saved and when it cannot be read. Damage is only
// logged here, without the message to the player that a lost board gets.
std::vector<BigNumber> Board::LoadSavedQueue() {
    const std::string text = engine::PlayerPrefs::GetString(queueDataKey, "");
    if (text.empty()) return {};
    auto saved = SavedQueue::FromJson(text);
    if (!saved) {
        engine::Debug::LogWarning("Board: the saved queue is damaged; dealing a new one");
        return {};
    }
    return saved->Items;
}

void Board::CreateBoardObjects() {
    for (int i = 0; i < boardX * boardY; ++i) {
        const CellPtr cell = RecordOf(model_->At({i % boardX, i / boardX}));
        // A slot without a record, or with a value of zero or less, gets no view.
        if (!cell || !(cell->value() > BigNumber::zero)) continue;
        CellComponent* view = CreateCell(cell);
        if (view) view->SetPosition(GetLocalPosition(cell->position), 0);
    }
}

CellPtr Board::PlaceBlock(Vector2Int slot, BigNumber value) {
    if (!TWOFOLD_EXPECT(InGrid(slot) && !model_->At(slot), "a block is placed on a free slot"))
        return nullptr;
    auto cell = std::make_shared<Cell>();
    cell->position = slot;
    cell->_value = value;
    // The view comes before the model's block: if the template fails, the model and the records
    // are still unchanged.
    CellComponent* view = CreateCell(cell);
    if (!view) return nullptr;
    view->SetPosition(GetLocalPosition(slot), 0);
    records_[model_->Place(slot, value)] = cell;
    return cell;
}

CellComponent* Board::CreateCell(const CellPtr& cell) {
    return cell ? CreateBlockView(cellTemplate, transform(), *cell) : nullptr;
}

// Has three outcomes: a board with no blocks deletes the save, a full one leaves the previous save
// as it is, and anything between is written. Blocks in the middle of a swap are checked
// separately, so a count of 0 during a swap does not delete the save.
void Board::SaveLevel() {
    // An emptied board (the last block smashed) must not leave the previous board to come back.
    if (GetCellCount() == 0 && model_->swapping().empty()) return ClearData();
    if (IsEmptyBoard() || IsFullBoard()) return;
    WriteSavedBoard();
}

// Unlike SaveLevel, this writes a full board too.
void Board::SaveLostLevel() {
    if (GetCellCount() == 0) return ClearData();
    WriteSavedBoard();
}

void Board::WriteSavedBoard() {
    SavedBoard saved;
    // Each slot gets an item, and the index of an item follows from its slot, so empty slots must
    // be present as well.
    saved.Items.resize(static_cast<size_t>(boardX * boardY));
    auto write = [&saved](const ModelBlock* block) {
        if (!block || !InGrid(block->position)) return;
        SavedCell& item = saved.Items[static_cast<size_t>(IndexOf(block->position))];
        item.position = block->position;
        item._value = block->value;
    };
    // An empty slot stays (0, 0), value 0; two swapped blocks waiting to move are in the slots
    // they are going to.
    for (int i = 0; i < boardX * boardY; ++i) write(model_->Find(model_->At({i % boardX, i / boardX})));
    // Written after the grid, so a swapped block wins over whatever was noted for its destination.
    for (BlockId id : model_->swapping()) write(model_->Find(id));
    engine::PlayerPrefs::SetString(boardDataKey, saved.ToJson());
    // The queue belongs to the game; a board running on its own model has none to save.
    if (game_) {
        SavedQueue savedQueue;
        savedQueue.Items.assign(game_->queue().begin(), game_->queue().end());
        engine::PlayerPrefs::SetString(queueDataKey, savedQueue.ToJson());
    }
}

// Board and queue go together, so a queue is not left behind without its board.
void Board::ClearData() {
    engine::PlayerPrefs::DeleteKey(boardDataKey);
    engine::PlayerPrefs::DeleteKey(queueDataKey);
}

// Takes down views, waiting steps, model and records, but not the save, which ClearData removes.
// The views go first, while the records still lead to them.
void Board::ClearBoard() {
    if (auto* l = lines.Get()) l->SetActive(false);
    for (const auto& [id, cell] : records_)
        if (!Cell::IsNull(cell)) cell->GC();
    // A process that was still running belongs to the board that is gone: its timers must not
    // reach the next board.
    engine::tween::Kill(this);
    // With a followed game this empties that game's board, since model_ points at it.
    model_->Clear();
    records_.clear();
    followers_.clear();
    comboController.ResetCombo();
    ResetBoard();
}

void Board::ResetBoard() {
    model_->ResetCounters();
}

// ---------------------------------------------------------------- queries

CellPtr Board::GetCell(int x, int y) const {
    CellPtr c = RecordOf(model_->At(x, y));
    // A block whose view is gone or going reads as an empty slot, even if the model still holds
    // it.
    return Cell::IsNull(c) ? nullptr : c;
}

// Walks from startY towards row 0 for as long as the next slot is empty. With blocks in rows 0 and
// 1 and startY = 5 it stops at row 2. The starting slot itself is not tested.
Vector2Int Board::GetCoordBoard(int x, int startY) const {
    int y = startY;
    while (y - 1 >= 0 && !GetCell(x, y - 1)) --y;
    return {x, y};
}

Vector3 Board::GetLocalPosition(Vector2Int coord) const {
    return BoardModel::SlotPosition(cellSpace, coord);
}

// Columns are counted around the board's origin: 5 columns with a spacing of 1 put x = -2 in
// column 0 and x = 0 in column 2. Row 0 lies half of boardY spacings below the origin. The result
// is not limited to the grid, so a position outside gives a slot outside.
Vector2Int Board::PositionToCoord(Vector3 position) const {
    const Vector3 origin = transform()->position();
    const double space = cellSpace;
    // nearbyint in the default rounding mode rounds half to even.
    const double x = (static_cast<double>(position.x) - origin.x + space * (boardX - 1) * 0.5) / space;
    const double y = (static_cast<double>(position.y) - origin.y + space * boardY * 0.5) / space;
    return {static_cast<int32_t>(std::nearbyint(x)), static_cast<int32_t>(std::nearbyint(y))};
}

std::optional<Column> Board::ColumnAt(Vector3 scenePosition) const {
    if (cellSpace <= 0) return std::nullopt;
    // Counted from the centre column; a tap exactly between two columns goes to the one an even
    // number of columns from the centre (nearbyint rounds half to even).
    const float fromCentre = std::nearbyint((scenePosition.x - transform()->position().x) / cellSpace);
    // Written as a negated comparison because NaN fails every comparison. It also keeps huge
    // values away from the conversion to int below, which is undefined for a number that does not
    // fit.
    if (!(std::fabs(fromCentre) <= static_cast<float>(boardX))) return std::nullopt;  // far off, or NaN
    // With 5 columns, -2 becomes column 0 and 2 becomes column 4. The limit above still lets 3
    // through, which becomes 5; Column::Of judges such a number.
    return Column::Of(static_cast<int>(fromCentre) + (boardX - 1) / 2);
}

bool Board::IsEmptyBoard() const {
    return model_->IsEmptyBoard();
}

bool Board::IsFullBoard() const {
    return model_->IsFullBoard();
}

int Board::GetCellCount() const {
    return model_->GetCellCount();
}

// Changes the model and the record together: the rules read one and the screen shows the other. An
// empty slot is left alone.
void Board::SetBlockValue(Vector2Int coord, BigNumber value) {
    if (CellPtr c = GetCell(coord)) {
        model_->SetValue(model_->At(coord), value);
        c->setValue(value);
        c->UpdateColor(0);
    }
}

bool Board::CheckTopMatchValue(Column column, BigNumber value) const {
    return model_->CheckTopMatchValue(column, value);
}

bool Board::LineFillCheck(Column column) const {
    return model_->LineFillCheck(column);
}

// ---------------------------------------------------------------- the records of the model's blocks

CellPtr Board::RecordOf(BlockId id) const {
    // Gives null for an id without a record, which is why the event handlers test what they get.
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second;
}

void Board::ForgetRecord(BlockId id) {
    records_.erase(id);
}

// Copies the board's settings into the current model. It is called before each request, so a
// changed speed or spacing applies from the next one on.
void Board::UseSettings() {
    model_->speed = speed;
    model_->cellSpace = cellSpace;
}

// ---------------------------------------------------------------- the rules, handed to the model

void Board::MoveCell(const CellPtr& cell, Column column) {
    // Shoots a block the caller already holds. Here the board itself asks the model for an id,
    // whereas a block shot by a followed game arrives with one.
    if (!TWOFOLD_EXPECT(!Cell::IsNull(cell), "a shot block has its view")) return;
    CellComponent* view = cell->view.Get();
    view->transform()->SetParent(transform(), true);
    view->transform()->SetLocalPosition(GetLocalPosition({column.index(), boardY - 1}));
    UseSettings();
    const BlockId id = model_->NewBlock(cell->value(), cell->position);
    // The record has to be filed before Shoot, whose events are looked up by this id.
    records_[id] = cell;
    model_->Shoot(id, column);
}

void Board::DropAll() {
    UseSettings();
    model_->DropAll();
}

// Position is zero when there is no block or the board is busy. The model can still refuse after
// it has been filled in, so callers have to go by the returned value.
bool Board::BreakCell(int x, int y, Vector3& position) {
    position = Vector3::Zero();
    UseSettings();
    CellPtr cell = GetCell(x, y);
    if (!cell || !model_->isBoardReady()) return false;
    // Read before the break, while the view is still there to ask.
    position = cell->worldPosition();
    return model_->BreakCell(x, y);
}

float Board::BreakAllCell(BigNumber minValue) {
    UseSettings();
    return model_->BreakAllCell(minValue);
}

bool Board::Swap(const CellPtr& cell1, const CellPtr& cell2) {
    if (Cell::IsNull(cell1) || Cell::IsNull(cell2) || cell1 == cell2) return false;
    UseSettings();
    // The records' positions lead to the model's blocks, so they have to match its slots; OnMoved
    // and SwapStarted keep them in step.
    return model_->Swap(model_->At(cell1->position), model_->At(cell2->position));
}

void Board::UpdateHiblock(BigNumber hiBlockValue) {
    // At 1024 or less no glow is touched. Above that, with 4096 for example, blocks of 4096 and
    // more glow and a block of 2048 loses its glow.
    if (!(hiBlockValue > BigNumber(1024.0, 0).compressed())) return;
    for (int i = 0; i < boardX * boardY; ++i)
        if (const CellPtr c = GetCell(i % boardX, i / boardX))
            c->view->SetHiblock(c->value() >= hiBlockValue);
}

// ---------------------------------------------------------------- following the model

void Board::OnMoved(const CellPtr& cell, const BoardEvent& e) {
    CellComponent* view = cell->view.Get();
    cell->state = Cell::State::Drop;
    if (view) view->transform()->SetParent(transform(), true);
    // The record takes its new slot when the move starts, not when the view arrives.
    cell->position = e.to;
    if (view) view->SetPosition(GetLocalPosition(e.to), e.seconds);
}

// The absorbed block's view goes at once and an effect sprite takes its place, while the target
// swells and fades to its new colour. The sprite is noted as a follower so that it can share that
// fade.
void Board::OnAbsorbed(const CellPtr& cell, const BoardEvent& e) {
    const CellPtr target = RecordOf(e.other);
    if (!target) return;
    const Vector3 at = target->worldPosition();
    cell->state = Cell::State::Merged;
    cell->GC();
    const engine::Color startColor = mergeStartColor_;
    engine::SpriteRenderer* fx = FxManager::EmitMergeFx(
        {at.x, at.y, at.z - 0.1f}, e.angle, startColor,
        target->view ? target->view->currentColor : startColor, BoardModel::kMergeFxSeconds);
    CellComponent* targetView = target->view.Get();
    if (fx && targetView) followers_.push_back({targetView, fx});
    engine::Ref<Board> self(this);
    engine::Ref<CellComponent> targetRef(targetView);
    // Recolours by target, not by sprite: when a second block is absorbed, its fade replaces the
    // first one, and the new callback still reaches the sprites of both. The weak references cover
    // a board or target destroyed during the fade.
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
            // The resting block disappears without an effect, as the other one has already taken
            // the merged value in its place.
            if (CellPtr resting = RecordOf(e.other)) resting->GC();
            ForgetRecord(e.other);
            break;
        case Kind::MergeStarted:
            if (!cell) break;
            // Taken before the first absorbed block starts the fade, so all the effects of this
            // merge begin with the same colour.
            mergeStartColor_ = cell->view ? cell->view->renderColor() : engine::Color::White();
            cell->setValue(e.value);
            cell->state = Cell::State::Ready;
            break;
        case Kind::Absorbed:
            if (cell) OnAbsorbed(cell, e);
            break;
        case Kind::Merged:
            // Listeners get the record before it is forgotten, and the local cell keeps it alive
            // while they run.
            if (cell) OnCellMerged.Invoke(cell);
            ForgetRecord(e.block);
            break;
        case Kind::MergesEnded:
            // From here on, sprites still on screen are no longer recoloured.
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
                // The effect takes its place and colour from the view, so it has to come before
                // GC.
                PlayBreakFx(cell);
                Play("break");
                cell->GC();
            }
            ForgetRecord(e.block);
            break;
        case Kind::SwapStarted:
            // The two records trade slots straight away, but the views stay where they are until a
            // Moved event.
            if (CellPtr other = RecordOf(e.other); cell && other) std::swap(cell->position, other->position);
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
    // Followers whose sprite or target is gone are dropped first, which lets the loop below use
    // the sprite without testing it. The alpha stays the sprite's own, so recolouring does not
    // disturb its transparency.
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
