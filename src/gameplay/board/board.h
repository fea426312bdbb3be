#pragma once
// The playing field: 5 columns by 7 rows of block records, the rules that move and merge them, and
// the saved unfinished board. A process (a shot, a smash, a swap) runs as a chain of timed steps;
// two counters tell when the last move and the last merge animation have ended, and ProcessDone is
// raised exactly once when everything has settled.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "gameplay/board/cell.h"
#include "gameplay/combo/combo_controller.h"

namespace twofold {

class CellQueueController;
class BreakFx;

using CellProcessDelegate = engine::Delegate<void(CellPtr)>;

class Board : public engine::Component {
  public:
    // Scene settings.
    engine::ObjectTemplate cellTemplate = MakeCellTemplate();
    float speed = 10;  // scene units per second
    float cellSpace = 1;
    engine::Ref<engine::GameObject> lines;
    engine::Ref<CellQueueController> queue;  // for SetFirstQueueBlock
    engine::Ref<BreakFx> breakFx;
    ComboController comboController;
    // How a named sound is played (the sound manager's Play unless a test listens in).
    std::function<void(const std::string&)> playSound;

    engine::ListenerList<> ProcessDone;
    engine::ListenerList<CellPtr> OnCellMerged;
    engine::ListenerList<CellPtr> OnCellCreated;

    std::vector<CellPtr> cells;
    static inline const std::string boardDataKey = "saveBoard";
    static constexpr int32_t boardX = 5;
    static constexpr int32_t boardY = 7;
    int32_t currentDrop = 0;
    int32_t currentProcess = 0;
    std::vector<CellPtr> waitProcessList;
    std::vector<CellPtr> matchList;

    // Timings of the rules, in seconds.
    static constexpr float kMergeAnimSeconds = 0.2f;
    static constexpr float kMergeFxSeconds = 0.3f;
    static constexpr float kMergeStepSeconds = 0.35f;
    static constexpr float kBreakAnimSeconds = 0.2f;
    static constexpr float kBreakDelaySeconds = 0.3f;
    static constexpr float kBreakFallDelaySeconds = 0.2f;
    static constexpr float kBreakAllDelaySeconds = 0.22f;
    static constexpr float kSwapDelaySeconds = 0.3f;

    Board();

    // Set-up and storage.
    void Init(float controllerCellSpace);
    void CreateBoard(BigNumber blockHigh = {});
    bool LoadLevel();
    void CreateBoardObjects();
    CellComponent* CreateCell(const CellPtr& cell);
    void SaveLevel();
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
    bool isBoardReady() const { return currentDrop == 0 && currentProcess == 0; }
    void ClearCell(Vector2Int coord);
    void SetBlockValue(Vector2Int coord, BigNumber value);
    void SetFirstQueueBlock(BigNumber value);
    static int IndexOf(Vector2Int c) { return c.x + c.y * boardX; }
    static bool InGrid(Vector2Int c) { return c.x >= 0 && c.x < boardX && c.y >= 0 && c.y < boardY; }

    // The rules.
    void MoveCell(const CellPtr& cell, int line);
    void MoveCell(const CellPtr& cell, Vector2Int target);
    void SetCellToBoard(const CellPtr& cell);
    void DropDone();
    void MatchCheckWaitList();
    bool MatchCheck(const CellPtr& cell, CellPtr& targetCell, bool doCallback);
    void CellMoveMerge(const CellPtr& cell, const CellPtr& cellTarget, float angle, engine::Color startColor);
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
    void Play(const std::string& sound) const;
    void RaiseProcessDone();
    void EndMergeStep();
    // Destroys a block's view and empties the slot it holds; a block still falling has its move
    // counted as ended, so the process cannot wait for a move that will never finish.
    void Demolish(const CellPtr& cell);
    void PlayBreakFx(const CellPtr& cell);
    void RecolourFollowers(const CellComponent* target, engine::Color color);

    std::vector<Cell*> inFlight_;  // blocks whose move has not ended
    int pendingBreaks_ = 0;        // smashes between their pick and their fall
    // Swapped blocks during the delay before they move: out of their slots, but still the
    // player's (a save writes them where they are going, a cleared board destroys them).
    std::vector<CellPtr> swapping_;
    struct Follower {
        engine::Ref<CellComponent> target;
        engine::Ref<engine::SpriteRenderer> sprite;
    };
    std::vector<Follower> followers_;  // merge effects that take on their result's new colour
};

}  // namespace twofold
