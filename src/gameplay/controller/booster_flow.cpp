/*
 * Carries a smash or swap from request to result. The Game must accept the booster first; then the
 * controller's state becomes SMASH or SWAP and the requester hears Doing. Picks arrive by position
 * or slot and go to the Game, and an accepted one sets pickTaken_, which shuts out a cancel.
 * ReportSuccess chooses the callback from the controller's state, so it has to run before that
 * state leaves SMASH or SWAP.
 */
#include "gameplay/controller/booster_flow.h"

#include <utility>

#include "engine/log/log.h"
#include "events/game_event_manager.h"
#include "flow/game/game_manager.h"
#include "game_core/game.h"
#include "gameplay/board/board.h"
#include "gameplay/controller/gameplay_controller.h"
#include "locale/message.h"

namespace twofold {

namespace {

void ShowMarker(engine::GameObject* marker, engine::Vector3 where) {
    if (!marker) return;
    marker->transform()->SetPosition(where);
    marker->SetActive(true);
}

}  // namespace

void BoosterFlow::Report(const UseBoosterStateDelegate& to, ProcessResult::Status status,
                         std::string message) {
    // The callback may be empty: the controller's commands default to one.
    if (to) to(ProcessResult(status, std::move(message)));
}

void BoosterFlow::Refuse(const UseBoosterStateDelegate& to, const std::string& reason) {
    Report(to, ProcessResult::Status::Error, reason);
    OnRefused.Invoke(reason);
}

// A booster starts only when the board waits for a shot, or to continue from a full board. Started
// while a shot resolves, the shot's own settling would report it used (and have it paid for)
// without a pick; the request is ignored, as a shot at that moment is.
bool BoosterFlow::CanStartBooster() const {
    return game_._state == GamePlayState::Ready || GameManager::State() == GameState::WaitGameOver;
}

bool BoosterFlow::Start(BoosterKind kind, const UseBoosterStateDelegate& to) {
    Game* game = game_.game();
    if (!game) return false;
    // A refusal is answered through the callback passed in, because SmashResult or SwapResult is
    // stored only after Done.
    switch (game->UseBooster(kind)) {
        case GameResult::Done:
            return true;
        case GameResult::NotEnoughCoins:
            Refuse(to, WalletRefusalText(WalletStatus::NotEnoughCoins));
            return false;
        case GameResult::NothingToSmash:
            Refuse(to, locale::Mark("Nothing to SMASH!"));
            return false;
        case GameResult::NothingToSwap:
            Refuse(to, locale::Mark("Nothing to SWAP!"));
            return false;
        // Other results end the request without a message.
        default:
            return false;
    }
}

void BoosterFlow::ActiveSmash(UseBoosterStateDelegate processResult) {
    if (!CanStartBooster() || !Start(BoosterKind::Smash, processResult)) return;
    SmashResult = std::move(processResult);
    game_.SetState(GamePlayState::SMASH);
    pickTaken_ = false;
    Report(SmashResult, ProcessResult::Status::Doing);
}

void BoosterFlow::ActiveSwap(UseBoosterStateDelegate processResult) {
    if (!CanStartBooster() || !Start(BoosterKind::Swap, processResult)) return;
    SwapResult = std::move(processResult);
    // SwapPickSlot tells the first pick from the second by whether swap1 is set, so a block kept
    // from the last swap would count as a first pick.
    swap1.reset();
    swap2.reset();
    game_.SetState(GamePlayState::SWAP);
    pickTaken_ = false;
    Report(SwapResult, ProcessResult::Status::Doing);
}

void BoosterFlow::CancelSmash() {
    if (!pickTaken_) StopSmash();
}

void BoosterFlow::CancelSwap() {
    if (pickTaken_) return;
    if (Game* game = game_.game()) game->CancelBooster();
    swap1.reset();
    swap2.reset();
    game_.SetState(GamePlayState::Ready);
    HideSelection();
    Report(SwapResult, ProcessResult::Status::Cancel);
}

void BoosterFlow::StopSmash() {
    if (Game* game = game_.game()) game->CancelBooster();
    game_.SetState(GamePlayState::Ready);
    HideSelection();
    Report(SmashResult, ProcessResult::Status::Cancel);
}

void BoosterFlow::SmashPick(engine::Vector2 position) {
    // The touch becomes a slot here, so taps and a key's cursor pass the same checks.
    if (const Board* b = game_.board.Get()) SmashPickSlot(b->PositionToCoord(engine::Vector3(position)));
}

void BoosterFlow::SwapPick(engine::Vector2 position) {
    if (const Board* b = game_.board.Get()) SwapPickSlot(b->PositionToCoord(engine::Vector3(position)));
}

void BoosterFlow::SmashPickSlot(Vector2Int coord) {
    Board* b = game_.board.Get();
    Game* game = game_.game();
    if (!b || !game) return;
    if (pickTaken_) return;  // one block per smash
    const CellPtr cell = b->GetCell(coord);
    if (!cell) return;
    // Read before Smash, so the marker shows where the block was picked even if the smash moves
    // it.
    const engine::Vector3 where = cell->worldPosition();
    // A refused smash leaves pickTaken_ false: another slot can be picked, or the booster
    // cancelled.
    if (game->Smash(coord) != GameResult::Done) return;
    pickTaken_ = true;
    ShowMarker(game_.selectFx1.Get(), where);
}

void BoosterFlow::SwapPickSlot(Vector2Int coord) {
    Board* b = game_.board.Get();
    Game* game = game_.game();
    if (!b || !game) return;
    // The first slot with a block only fills swap1 and shows its marker; the Game hears of the
    // swap at the second.
    if (Cell::IsNull(swap1)) {
        swap1 = b->GetCell(coord);
        if (Cell::IsNull(swap1)) return;
        ShowMarker(game_.selectFx1.Get(), swap1->worldPosition());
        return;
    }
    if (swap2) return;  // recorded already (also a refused one): wait for a cancel
    swap2 = b->GetCell(coord);
    // With no block found, swap2 stays empty and the player can pick again. A refused swap leaves
    // pickTaken_ false, so CancelSwap still works.
    if (Cell::IsNull(swap2) || game->Swap(swap1->position, swap2->position) != GameResult::Done) return;
    pickTaken_ = true;
    ShowMarker(game_.selectFx2.Get(), swap2->worldPosition());
}

void BoosterFlow::ReportSuccess() {
    const GamePlayState s = game_._state;
    // Outside a smash or swap there is no requester to answer, so nothing is reported or raised.
    if (s != GamePlayState::SWAP && s != GamePlayState::SMASH) return;
    pickTaken_ = false;
    Report(s == GamePlayState::SWAP ? SwapResult : SmashResult, ProcessResult::Status::Success);
    GameEventManager::Raise(GameplayController::hashUseBooster(), 1, false);
}

// Does no harm when a marker is missing or already hidden, so the controller calls it after
// several kinds of event.
void BoosterFlow::HideSelection() {
    if (auto* fx = game_.selectFx1.Get()) fx->SetActive(false);
    if (auto* fx = game_.selectFx2.Get()) fx->SetActive(false);
}

}  // namespace twofold
