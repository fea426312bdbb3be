#pragma once
// The board's rules without a scene: the 5 x 7 grid of block values and the processes that change
// it (a shot, the falls, the merges and their chains, a smash, a swap, the clearing of low blocks).
// A process is a chain of steps; between steps the model waits on its BoardClock (the game's timers
// in the running game, a ResolvingClock to resolve it at once) and reports what happens as
// BoardEvents. Two counters tell when the last move and the last merge step of a phase have ended;
// ProcessDone is reported exactly once when everything has settled.
#include <array>
#include <functional>
#include <vector>

#include "base/numbers/big_number.h"
#include "engine/math/vector.h"
#include "game_core/board/board_clock.h"
#include "game_core/board/board_event.h"
#include "game_core/board/column.h"
#include "game_core/board/model_block.h"
#include "game_core/board/vector2_int.h"

namespace twofold {

class BoardModel {
  public:
    static constexpr int32_t boardX = 5;
    static constexpr int32_t boardY = 7;

    // Timings of the rules, in seconds.
    static constexpr float kMergeAnimSeconds = 0.2f;
    static constexpr float kMergeFxSeconds = 0.3f;
    static constexpr float kMergeStepSeconds = 0.35f;
    static constexpr float kBreakAnimSeconds = 0.2f;
    static constexpr float kBreakDelaySeconds = 0.3f;
    static constexpr float kBreakFallDelaySeconds = 0.2f;
    static constexpr float kBreakAllDelaySeconds = 0.22f;
    static constexpr float kBreakAllWaitSeconds = 0.3f;
    static constexpr float kSwapDelaySeconds = 0.3f;

    float speed = 10;     // scene units per second
    float cellSpace = 1;  // distance between neighbouring slots
    std::function<void(const BoardEvent&)> onEvent;

    explicit BoardModel(BoardClock& clock) : clock_(&clock) {}
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;

    static int IndexOf(Vector2Int c) { return c.x + c.y * boardX; }
    static bool InGrid(Vector2Int c) { return c.x >= 0 && c.x < boardX && c.y >= 0 && c.y < boardY; }
    // Position of a slot relative to the board's origin: columns centred, rows half a slot low.
    static engine::Vector3 SlotPosition(float cellSpace, Vector2Int coord);

    // Blocks and the grid, edited from outside without any process (set-up, tools, a loaded board).
    BlockId NewBlock(BigNumber value, Vector2Int position = {});  // not on the grid yet
    BlockId Place(Vector2Int slot, BigNumber value);              // a resting block
    void PutAt(BlockId id, Vector2Int slot);                      // into a slot, quietly
    void SetValue(BlockId id, BigNumber value);
    void Forget(BlockId id);  // gone without a word (its view was destroyed from outside)
    // Ends every process and empties the grid; steps still waiting do nothing.
    void Clear();
    // Becomes a copy of another model's grid (its blocks under their ids, no process; new blocks
    // get ids neither has used), to ask what a shot, smash or swap would give without touching
    // the board it came from.
    void CopyGridFrom(const BoardModel& other);
    void ResetCounters();
    void ClearWaitList() { waitProcessList_.clear(); }

    // Queries.
    const ModelBlock* Find(BlockId id) const;
    BlockId At(int x, int y) const;
    BlockId At(Vector2Int c) const { return At(c.x, c.y); }
    BigNumber ValueAt(int x, int y) const;  // 0 for an empty slot
    // The lowest free slot of column x at or below row startY (where a block falling there stops).
    Vector2Int GetCoordBoard(int x, int startY) const;
    bool IsEmptyBoard() const;
    bool IsFullBoard() const;
    int GetCellCount() const;
    // A shot of `value` can go into the column: its top slot is free or holds the same value.
    bool CheckTopMatchValue(Column column, BigNumber value) const;
    bool LineFillCheck(Column column) const;  // the column's top slot is taken
    bool isBoardReady() const { return currentDrop_ == 0 && currentProcess_ == 0; }
    int32_t currentDrop() const { return currentDrop_; }
    int32_t currentProcess() const { return currentProcess_; }
    const int32_t& currentDropRef() const { return currentDrop_; }
    const int32_t& currentProcessRef() const { return currentProcess_; }
    int32_t comboCount() const { return combo_; }
    const std::vector<BlockId>& waitProcessList() const { return waitProcessList_; }
    // Swapped blocks during the delay before they move: off the grid, on their way to `position`.
    const std::vector<BlockId>& swapping() const { return swapping_; }

    // The rules.
    void Shoot(BlockId id, Column column);
    void MoveCell(BlockId id, Vector2Int from, Vector2Int target);
    void SetCellToBoard(BlockId id);
    bool MatchCheck(BlockId id, BlockId& targetId, bool doCallback);
    void DropAll();
    bool BreakCell(int x, int y);
    float BreakAllCell(BigNumber minValue);
    bool Swap(BlockId a, BlockId b);

  private:
    // The steps of a process: a move has ended, the moved blocks are examined for merges, a merge
    // step has ended, a block falls to the lowest free slot below it.
    void DropDone();
    void MatchCheckWaitList();
    void EndMergeStep();
    bool DropCell(BlockId id);
    ModelBlock* Get(BlockId id);
    bool Alive(BlockId id) const { return blocks_.Contains(id); }
    void Emit(BoardEvent e) const;
    // Waits `seconds` on the clock (at once for no time), unless the board is cleared meanwhile.
    void After(float seconds, std::function<void()> step);
    void CellMoveMerge(BlockId id, BlockId targetId, float angle);
    void EndProcess();
    void ClearSlotOf(const ModelBlock& b);
    // Destroys a block; a block still moving has its move counted as ended, so the process does
    // not wait for a move that will never finish.
    void Demolish(BlockId id);

    BoardClock* clock_;
    std::array<BlockId, boardX * boardY> grid_{};
    BlockTable blocks_;
    BlockId nextId_ = 1;
    uint64_t epoch_ = 0;  // a cleared board's waiting steps belong to the board that is gone
    int32_t currentDrop_ = 0;
    int32_t currentProcess_ = 0;
    int32_t combo_ = 0;
    std::vector<BlockId> waitProcessList_;
    std::vector<BlockId> matchList_;
    std::vector<BlockId> examineScratch_;  // MatchCheckWaitList's copy of the wait list
    std::vector<BlockId> inFlight_;        // blocks whose move has not ended
    int pendingBreaks_ = 0;                // smashes between their pick and their fall
    std::vector<BlockId> swapping_;
};

}  // namespace twofold
