#pragma once
// The smash and swap boosters of a game: starting one for its requester when the player owns one
// or can pay for it, the picks on the board, the cancel while no pick has been taken, and the
// single payment (one owned booster, else its price) with the report of success.
#include <functional>
#include <string>

#include "base/results/process_result.h"
#include "engine/math/vector.h"
#include "game_core/wallet.h"
#include "gameplay/board/cell.h"

namespace twofold {

class GameplayController;

// The requester's callback for a booster: Doing when it waits for a pick, then Success, Error
// (with the message to show) or Cancel.
using UseBoosterStateDelegate = std::function<void(ProcessResult)>;

class BoosterFlow {
  public:
    // Works on the controller's board, selection markers and in-game state.
    explicit BoosterFlow(GameplayController& game) : game_(game) {}

    UseBoosterStateDelegate SmashResult, SwapResult;
    BoosterPrices prices;  // what a booster costs when none is owned (boosters.json)
    CellPtr swap1, swap2;
    // The booster in use has reported its success: the fall after a range change that follows
    // (still in SMASH or SWAP) must not report, and be paid for, a second time.
    bool boosterSucceeded = false;

    // Requests from the screens; ignored while a shot resolves. One the wallet cannot pay for is
    // refused (Error, with the wallet's answer).
    void ActiveSmash(UseBoosterStateDelegate processResult);
    void ActiveSwap(UseBoosterStateDelegate processResult);
    void CancelSmash();
    void CancelSwap();

    // A touch while the booster waits for its pick, in scene coordinates.
    void SmashPick(engine::Vector2 position);
    void SwapPick(engine::Vector2 position);
    // The same picks by slot (a key's cursor).
    void SmashPickSlot(Vector2Int slot);
    void SwapPickSlot(Vector2Int slot);

    // The board has settled without filling up: the booster in use is paid for and reports its
    // success, once.
    void ReportSuccess();
    void HideSelection();

  private:
    bool CanStartBooster() const;
    // Refuses the request (and says why) when the wallet cannot pay for a booster of the kind.
    bool Affordable(BoosterKind kind, const UseBoosterStateDelegate& to) const;
    void DoSmash();
    void DoSwap();
    void StopSmash();
    static void Report(const UseBoosterStateDelegate& to, ProcessResult::Status status,
                       std::string message = {});

    GameplayController& game_;
    // The smash or swap in use has its pick and is moving blocks: from here it cannot be cancelled
    // (the player has had the booster) and takes no second pick, until it reports its success.
    bool pickTaken_ = false;
};

}  // namespace twofold
