#pragma once
// The smash and swap boosters of a game, between the screens and the Game: starting one for its
// requester (the game says whether it can be used and paid), the picks on the board and their
// markers, the cancel while no pick has been taken, and the single report of success once the game
// has settled the board and paid for it (one owned booster, else its price).
#include <functional>
#include <string>

#include "base/results/process_result.h"
#include "engine/delegate/delegate.h"
#include "engine/math/vector.h"
#include "game_core/wallet.h"
#include "gameplay/block/cell.h"

namespace twofold {

class GameplayController;

// The requester's callback for a booster: Doing when it waits for a pick, then Success, Error
// (with the message to show) or Cancel.
using UseBoosterStateDelegate = std::function<void(ProcessResult)>;

class BoosterFlow {
  public:
    // Works on the controller's board, selection markers and in-game state.
    explicit BoosterFlow(GameplayController& game) : game_(game) {}

    // A refused booster's reason, for the player: one toast whoever asked.
    static inline engine::ListenerList<std::string> OnRefused;

    UseBoosterStateDelegate SmashResult, SwapResult;
    BoosterPrices prices;  // what a booster costs when none is owned (boosters.json)
    CellPtr swap1, swap2;
    // Requests from the screens and the keys; ignored while a shot resolves. One the game refuses
    // is answered with Error and the reason (the wallet's, or nothing to work on), which OnRefused
    // also tells the screens.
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

    // The game has settled the board after the booster's pick and paid for it: its success.
    void ReportSuccess();
    void HideSelection();

  private:
    bool CanStartBooster() const;
    // Asks the game for the booster; true when it now waits for its pick.
    bool Start(BoosterKind kind, const UseBoosterStateDelegate& to);
    void StopSmash();
    static void Report(const UseBoosterStateDelegate& to, ProcessResult::Status status,
                       std::string message = {});
    static void Refuse(const UseBoosterStateDelegate& to, const std::string& reason);

    GameplayController& game_;
    // The smash or swap in use has its pick and is moving blocks: from here it cannot be cancelled
    // (the player has had the booster) and takes no second pick, until it reports its success.
    bool pickTaken_ = false;
};

}  // namespace twofold
