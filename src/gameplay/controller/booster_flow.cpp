#include "gameplay/controller/booster_flow.h"

#include <utility>

#include "engine/log/log.h"
#include "events/game_event_manager.h"
#include "flow/game/game_manager.h"
#include "gameplay/board/board.h"
#include "gameplay/controller/gameplay_controller.h"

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
    if (to) to(ProcessResult(status, std::move(message)));
}

// A booster starts only when the board waits for a shot, or to continue from a full board. Started
// while a shot resolves, the shot's own settling would report it used (and have it paid for)
// without a pick; the request is ignored, as a shot at that moment is.
bool BoosterFlow::CanStartBooster() const {
    return game_._state == GamePlayState::Ready || GameManager::State() == GameState::WaitGameOver;
}

bool BoosterFlow::Affordable(BoosterKind kind, const UseBoosterStateDelegate& to) const {
    if (Wallet::Player(prices).CanUseBooster(kind)) return true;
    Report(to, ProcessResult::Status::Error, WalletRefusalText(WalletStatus::NotEnoughCoins));
    return false;
}

void BoosterFlow::ActiveSmash(UseBoosterStateDelegate processResult) {
    if (!CanStartBooster() || !Affordable(BoosterKind::Smash, processResult)) return;
    SmashResult = std::move(processResult);
    DoSmash();
}

void BoosterFlow::ActiveSwap(UseBoosterStateDelegate processResult) {
    if (!CanStartBooster() || !Affordable(BoosterKind::Swap, processResult)) return;
    SwapResult = std::move(processResult);
    DoSwap();
}

void BoosterFlow::CancelSmash() {
    if (!pickTaken_) StopSmash();
}

void BoosterFlow::CancelSwap() {
    if (pickTaken_) return;
    swap1.reset();
    swap2.reset();
    game_.SetState(GamePlayState::Ready);
    HideSelection();
    Report(SwapResult, ProcessResult::Status::Cancel);
}

void BoosterFlow::DoSmash() {
    const Board* b = game_.board.Get();
    if (!b || b->GetCellCount() == 0) {
        Report(SmashResult, ProcessResult::Status::Error, "Nothing to SMASH!");
        return;
    }
    game_.SetState(GamePlayState::SMASH);
    boosterSucceeded = false;
    pickTaken_ = false;
    Report(SmashResult, ProcessResult::Status::Doing);
}

void BoosterFlow::DoSwap() {
    swap1.reset();
    swap2.reset();
    const Board* b = game_.board.Get();
    if (!b || b->GetCellCount() < 2) {
        Report(SwapResult, ProcessResult::Status::Error, "Nothing to SWAP!");
        return;
    }
    game_.SetState(GamePlayState::SWAP);
    boosterSucceeded = false;
    pickTaken_ = false;
    Report(SwapResult, ProcessResult::Status::Doing);
}

void BoosterFlow::StopSmash() {
    game_.SetState(GamePlayState::Ready);
    HideSelection();
    Report(SmashResult, ProcessResult::Status::Cancel);
}

void BoosterFlow::SmashPick(engine::Vector2 position) {
    if (const Board* b = game_.board.Get()) SmashPickSlot(b->PositionToCoord(engine::Vector3(position)));
}

void BoosterFlow::SwapPick(engine::Vector2 position) {
    if (const Board* b = game_.board.Get()) SwapPickSlot(b->PositionToCoord(engine::Vector3(position)));
}

void BoosterFlow::SmashPickSlot(Vector2Int coord) {
    Board* b = game_.board.Get();
    if (!b) return;
    if (pickTaken_) return;  // one block per smash
    engine::Vector3 where;
    if (!b->BreakCell(coord.x, coord.y, where)) return;
    pickTaken_ = true;
    ShowMarker(game_.selectFx1.Get(), where);
}

void BoosterFlow::SwapPickSlot(Vector2Int coord) {
    Board* b = game_.board.Get();
    if (!b) return;
    if (Cell::IsNull(swap1)) {
        swap1 = b->GetCell(coord);
        if (Cell::IsNull(swap1)) return;
        ShowMarker(game_.selectFx1.Get(), swap1->worldPosition());
        return;
    }
    if (swap2) return;  // recorded already (also a refused one): wait for a cancel
    swap2 = b->GetCell(coord);
    if (Cell::IsNull(swap2) || !b->Swap(swap1, swap2)) return;
    pickTaken_ = true;
    ShowMarker(game_.selectFx2.Get(), swap2->worldPosition());
}

void BoosterFlow::ReportSuccess() {
    const GamePlayState s = game_._state;
    if ((s != GamePlayState::SWAP && s != GamePlayState::SMASH) || boosterSucceeded) return;
    boosterSucceeded = true;
    pickTaken_ = false;
    const BoosterKind kind = s == GamePlayState::SWAP ? BoosterKind::Swap : BoosterKind::Smash;
    // Checked when it started and nothing spends meanwhile; the player has had the booster anyway.
    if (const WalletResult paid = Wallet::Player(prices).UseOrBuyBooster(kind); !paid.ok())
        engine::Debug::LogWarning("BoosterFlow: a used " + BoosterFieldId(kind) + " was not paid for");
    Report(kind == BoosterKind::Swap ? SwapResult : SmashResult, ProcessResult::Status::Success);
    GameEventManager::Raise(GameplayController::hashUseBooster(), 1, false);
}

void BoosterFlow::HideSelection() {
    if (auto* fx = game_.selectFx1.Get()) fx->SetActive(false);
    if (auto* fx = game_.selectFx2.Get()) fx->SetActive(false);
}

}  // namespace twofold
