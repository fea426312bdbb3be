#pragma once
// The playing field in the scene: the views of the blocks on a 5 x 7 board, and the saved
// unfinished board. The grid and the rules live in a BoardModel; the board hands every shot, smash
// and swap to it, waits for its steps on the game's timers and follows its events with tweens,
// effects, sounds and its own events (ProcessDone, OnCellCreated, OnCellMerged). It decides no rule
// and keeps no grid of its own: only which record (and view) shows which of the model's blocks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "game_core/board/board_model.h"
#include "gameplay/block/cell.h"
#include "gameplay/combo/combo_controller.h"
#include "locale/message.h"

namespace twofold {

class CellQueueController;
class Game;
struct PlayEvent;

using CellProcessDelegate = engine::Delegate<void(CellPtr)>;

class Board : public engine::Component {
    std::unique_ptr<BoardClock> clock_;
    BoardModel ownModel_;   // the rules of a board on its own (a sample scene, a test)
    BoardModel* model_;     // that one, or the followed game's
    Game* game_ = nullptr;  // the game whose board this shows, if any
    int gameToken_ = 0;

  public:
    // Scene settings.
    engine::ObjectTemplate cellTemplate = MakeCellTemplate();
    float speed = 10;  // scene units per second
    float cellSpace = 1;
    engine::Ref<engine::GameObject> lines;
    engine::Ref<CellQueueController> queue;  // hands over the view of a followed game's shot block
    ComboController comboController;
    // How a named sound is played (the sound manager's Play unless a test listens in).
    std::function<void(const std::string&)> playSound;

    engine::ListenerList<> ProcessDone;
    engine::ListenerList<CellPtr> OnCellMerged;
    engine::ListenerList<CellPtr> OnCellCreated;

    static inline const std::string boardDataKey = "saveBoard";
    static inline const std::string queueDataKey = "saveQueue";  // the followed game's queue
    // Told when the saved unfinished game cannot be restored (it is also logged, with why).
    static inline const std::string kDroppedBoardText =
        locale::Mark("Your unfinished game could not be restored");
    static constexpr float kDroppedBoardToastSeconds = 6;
    static constexpr int32_t boardX = 5;
    static constexpr int32_t boardY = 7;
    // The model's counters: block moves and merge steps under way.
    int32_t currentDrop() const { return model_->currentDrop(); }
    int32_t currentProcess() const { return model_->currentProcess(); }

    Board();
    ~Board() override;
    // The rules and the grid behind this board. To ask what a shot would give, copy it
    // (BoardModel::CopyGridFrom) into a model on a ResolvingClock.
    const BoardModel& model() const { return *model_; }
    // The game's timers: the steps of the rules wait on them, and end with the board.
    BoardClock& clock() { return *clock_; }
    // Shows `game`'s board from now on (its model and its events; null: the board's own again).
    // A shot's block view comes from `queue` (the queue view hands over its head).
    void Follow(Game* game);

    // Set-up and storage.
    void Init(float controllerCellSpace);
    void CreateBoard(BigNumber blockHigh = {});
    // The blocks of the saved unfinished board; none when there is none or it is damaged.
    std::vector<std::pair<Vector2Int, BigNumber>> LoadSavedBlocks() const;
    // The queue saved with that board, head first; none when there is none or it is damaged (a
    // board saved before the queue was stored has none: its queue is drawn anew).
    static std::vector<BigNumber> LoadSavedQueue();
    void CreateBoardObjects();
    CellComponent* CreateCell(const CellPtr& cell);
    void SaveLevel();
    // The board of a continue offer: saved even when full, so quitting on the offer brings the
    // offer back instead of the board from before the losing shot.
    void SaveLostLevel();
    // Forgets the saved board and its queue.
    static void ClearData();
    // The stored keys a saved game is kept under (what ClearData forgets).
    static std::vector<std::string> SavedGameKeys() { return {boardDataKey, queueDataKey}; }
    void ClearBoard();
    void ResetBoard();

    // A resting block put on a free slot without any process (a test tool, a fixture): its record
    // and view, or null when no view could be made.
    CellPtr PlaceBlock(Vector2Int slot, BigNumber value);

    // Queries.
    // The record of the block on a slot, while its view lives.
    CellPtr GetCell(int x, int y) const;
    CellPtr GetCell(Vector2Int c) const { return GetCell(c.x, c.y); }
    Vector2Int GetCoordBoard(int x, int startY) const;
    engine::Vector3 GetLocalPosition(Vector2Int coord) const;
    Vector2Int PositionToCoord(engine::Vector3 position) const;
    // The column a scene position falls in, the nearest one's centre deciding; none beside the
    // board.
    std::optional<Column> ColumnAt(engine::Vector3 scenePosition) const;
    bool IsEmptyBoard() const;
    bool IsFullBoard() const;
    int GetCellCount() const;
    bool isBoardReady() const { return model_->isBoardReady(); }
    void SetBlockValue(Vector2Int coord, BigNumber value);
    static int IndexOf(Vector2Int c) { return BoardModel::IndexOf(c); }
    static bool InGrid(Vector2Int c) { return BoardModel::InGrid(c); }

    // The rules, each handed to the model.
    void MoveCell(const CellPtr& cell, Column column);  // a shot into a column
    void DropAll();
    bool BreakCell(int x, int y, engine::Vector3& position);
    float BreakAllCell(BigNumber minValue);
    bool Swap(const CellPtr& cell1, const CellPtr& cell2);
    bool CheckTopMatchValue(Column column, BigNumber value) const;
    bool LineFillCheck(Column column) const;
    void UpdateHiblock(BigNumber hiBlockValue);

    void Awake() override;

  private:
    class TweenClock;
    // Every block, in slot order, under boardDataKey, and the followed game's queue under
    // queueDataKey: both in the same write of the stored preferences.
    void WriteSavedBoard();
    void Play(const std::string& sound) const;
    void PlayBreakFx(const CellPtr& cell);
    void RecolourFollowers(const CellComponent* target, engine::Color color);
    // The model moves blocks at the board's own speed and spacing.
    void UseSettings();
    CellPtr RecordOf(BlockId id) const;
    void ForgetRecord(BlockId id);
    void OnModelEvent(const BoardEvent& e);
    void OnPlayEvent(const PlayEvent& e);
    void OnMoved(const CellPtr& cell, const BoardEvent& e);
    void OnAbsorbed(const CellPtr& cell, const BoardEvent& e);

    std::unordered_map<BlockId, CellPtr> records_;
    engine::Color mergeStartColor_;  // the colour the current merge result showed before
    struct Follower {
        engine::Ref<CellComponent> target;
        engine::Ref<engine::SpriteRenderer> sprite;
    };
    std::vector<Follower> followers_;  // merge effects that take on their result's new colour
};

}  // namespace twofold
