#pragma once
// The playing field in the scene: 5 columns by 7 rows of block records with their views, and the
// saved unfinished board. The rules live in a BoardModel; the board hands every shot, smash and
// swap to it, waits for its steps on the game's timers and follows its events with tweens, effects,
// sounds and its own events (ProcessDone, OnCellCreated, OnCellMerged). It decides no rule itself.
// `cells` stays the public grid of records: before each rule the model takes over any edit made to
// it directly (a placed block, a destroyed view).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "gameplay/board/cell.h"
#include "gameplay/board/model/board_model.h"
#include "gameplay/combo/combo_controller.h"

namespace twofold {

class CellQueueController;

using CellProcessDelegate = engine::Delegate<void(CellPtr)>;

class Board : public engine::Component {
    // First, so the public counters below can refer to the model.
    std::unique_ptr<BoardClock> clock_;
    mutable BoardModel model_;

  public:
    // Scene settings.
    engine::ObjectTemplate cellTemplate = MakeCellTemplate();
    float speed = 10;  // scene units per second
    float cellSpace = 1;
    engine::Ref<engine::GameObject> lines;
    engine::Ref<CellQueueController> queue;  // for SetFirstQueueBlock
    ComboController comboController;
    // How a named sound is played (the sound manager's Play unless a test listens in).
    std::function<void(const std::string&)> playSound;

    engine::ListenerList<> ProcessDone;
    engine::ListenerList<CellPtr> OnCellMerged;
    engine::ListenerList<CellPtr> OnCellCreated;

    std::vector<CellPtr> cells;
    static inline const std::string boardDataKey = "saveBoard";
    // Told when the saved unfinished game cannot be restored (it is also logged, with why).
    static inline const std::string kDroppedBoardText = "Your unfinished game could not be restored";
    static constexpr float kDroppedBoardToastSeconds = 6;
    static constexpr int32_t boardX = 5;
    static constexpr int32_t boardY = 7;
    // The model's counters: block moves and merge steps under way.
    const int32_t& currentDrop;
    const int32_t& currentProcess;
    // Blocks to examine when the current moves end, and the results of the last examination.
    std::vector<CellPtr> waitProcessList() const;
    std::vector<CellPtr> matchList() const;

    Board();
    ~Board() override;
    // The rules behind this board, their grid brought in line with `cells`. To ask what a shot
    // would give, copy it (BoardModel::CopyGridFrom) into a model on a ResolvingClock.
    const BoardModel& model() const {
        SyncModel();
        return model_;
    }

    // Set-up and storage.
    void Init(float controllerCellSpace);
    void CreateBoard(BigNumber blockHigh = {});
    bool LoadLevel();
    void CreateBoardObjects();
    CellComponent* CreateCell(const CellPtr& cell);
    void SaveLevel();
    // The board of a continue offer: saved even when full, so quitting on the offer brings the
    // offer back instead of the board from before the losing shot.
    void SaveLostLevel();
    void ClearData();
    void ClearBoard();
    void ResetBoard();

    // Queries.
    CellPtr GetCell(int x, int y) const;
    CellPtr GetCell(Vector2Int c) const { return GetCell(c.x, c.y); }
    Vector2Int GetCoordBoard(int line, int startY) const;
    engine::Vector3 GetLocalPosition(Vector2Int coord) const;
    Vector2Int PositionToCoord(engine::Vector3 position) const;
    // The column (0..4) a scene position falls in, the nearest one's centre deciding, or -1 beside
    // the board.
    int ColumnAt(engine::Vector3 scenePosition) const;
    bool IsEmptyBoard() const;
    bool IsFullBoard() const;
    int GetCellCount() const;
    bool isBoardReady() const { return model_.isBoardReady(); }
    void ClearCell(Vector2Int coord);
    void SetBlockValue(Vector2Int coord, BigNumber value);
    void SetFirstQueueBlock(BigNumber value);
    static int IndexOf(Vector2Int c) { return BoardModel::IndexOf(c); }
    static bool InGrid(Vector2Int c) { return BoardModel::InGrid(c); }

    // The rules, each handed to the model.
    void MoveCell(const CellPtr& cell, int line);           // a shot into a column
    void MoveCell(const CellPtr& cell, Vector2Int target);  // from its slot to another
    void SetCellToBoard(const CellPtr& cell);
    void DropDone();
    void MatchCheckWaitList();
    bool MatchCheck(const CellPtr& cell, CellPtr& targetCell, bool doCallback);
    void CellMergeDone(const CellPtr& cell);
    void DropAll();
    bool DropCell(const CellPtr& cell);
    bool BreakCell(int x, int y, engine::Vector3& position);
    float BreakAllCell(BigNumber minValue);
    bool Swap(const CellPtr& cell1, const CellPtr& cell2);
    bool CheckTopMatchValue(int line, BigNumber value) const;
    bool LineFillCheck(int line) const;
    void UpdateHiblock(BigNumber hiBlockValue);

    void Awake() override;

  private:
    class TweenClock;
    void WriteSavedBoard();  // every block, in slot order, under boardDataKey
    void Play(const std::string& sound) const;
    void PlayBreakFx(const CellPtr& cell);
    void RecolourFollowers(const CellComponent* target, engine::Color color);
    // Makes the model's grid match `cells` (edits made to it directly since the last rule).
    void SyncModel() const;
    BlockId IdOf(const CellPtr& cell) const;  // the model's block of a record, made when new
    CellPtr RecordOf(BlockId id) const;
    void ForgetRecord(BlockId id) const;
    void OnModelEvent(const BoardEvent& e);
    void OnMoved(const CellPtr& cell, const BoardEvent& e);
    void OnAbsorbed(const CellPtr& cell, const BoardEvent& e);
    void EmptySlotOf(const CellPtr& cell);

    mutable std::unordered_map<BlockId, CellPtr> records_;
    mutable std::unordered_map<const Cell*, BlockId> ids_;
    engine::Color mergeStartColor_;  // the colour the current merge result showed before
    struct Follower {
        engine::Ref<CellComponent> target;
        engine::Ref<engine::SpriteRenderer> sprite;
    };
    std::vector<Follower> followers_;  // merge effects that take on their result's new colour
};

}  // namespace twofold
