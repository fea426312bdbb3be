#include "gameplay/controller/gameplay_controller.h"

#include <utility>

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "engine/io/save_writer.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "events/game_event_manager.h"
#include "flow/game/game_manager.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/board/board.h"
#include "gameplay/controller/milestone_rules.h"
#include "gameplay/queue/cell_queue_controller.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "meta/rating/review_manager.h"
#include "sdk/ads/ads_manager.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UIManager;
using Kelvor::UI::UIName;

namespace {

constexpr float kReadyDelaySeconds = 0.1f;
constexpr float kRatePromptAfterSeconds = 250;

PlayerStatistics* Profile() {
    return DataManager::playerStatistics();
}

BigNumber ProfileBig(const std::string& id) {
    BigNumber v = BigNumber::zero;
    if (PlayerStatistics* p = Profile()) p->Get<BigNumber>(id, v);
    return v;
}

}  // namespace

int32_t GameplayController::hashMergedCell() {
    static const int32_t id = GameEventID::Hash("MergedCell");
    return id;
}
int32_t GameplayController::hashBlockCreate() {
    static const int32_t id = GameEventID::Hash("BlockCreate");
    return id;
}
int32_t GameplayController::hashUseBooster() {
    static const int32_t id = GameEventID::Hash("UseBooster");
    return id;
}
int32_t GameplayController::hashWatchVideoAds() {
    static const int32_t id = GameEventID::Hash("WatchVideoAds");
    return id;
}

GameplayStatistics* GameplayController::statistics() {
    GameplayController* c = Instance();
    return c ? c->_statistics.Get() : nullptr;
}

GamePlayState GameplayController::state() {
    GameplayController* c = Instance();
    return c ? c->_state : GamePlayState::None;
}

void GameplayController::SetState(GamePlayState value) {
    if (value == _state) return;
    _state = value;
    OnStateChanged.Invoke(value);
}

// ---------------------------------------------------------------- start-up and game states

void GameplayController::Start() {
    gameStateListener_ = GameManager::OnGameStateChanged.Add([this](GameState s) { OnGameStateChanged(s); });
    if (Board* b = board.Get()) {
        b->Init(cellSpace);
        processDoneListener_ = b->ProcessDone.Add([this] { OnProcessDone(); });
        createdListener_ = b->OnCellCreated.Add([this](CellPtr c) { milestones.OnCellCreated(c); });
        mergedListener_ = b->OnCellMerged.Add([this](CellPtr c) { OnCellMerged(std::move(c)); });
        if (CellQueueController* q = queueController.Get()) q->Init(b, rateValues);
    }
    startTime = engine::Time::time();
}

void GameplayController::OnDestroy() {
    GameManager::OnGameStateChanged.Remove(gameStateListener_);
    if (Board* b = board.Get()) {
        b->ProcessDone.Remove(processDoneListener_);
        b->OnCellCreated.Remove(createdListener_);
        b->OnCellMerged.Remove(mergedListener_);
    }
}

void GameplayController::OnGameStateChanged(GameState s) {
    switch (s) {
        case GameState::MainMenu:
            GotoMain();
            break;
        case GameState::InitLevel:
            InitLevel();
            break;
        case GameState::GameReady:
            LevelReady();
            break;
        case GameState::Play:
            Play();
            break;
        case GameState::Pause:
        case GameState::NextLevel:
            SetState(GamePlayState::None);
            break;
        case GameState::WaitGameOver:
            WaitGameover();
            break;
        case GameState::GameOver:
            GameOver();
            break;
        case GameState::Restart: {
            const GameState previous = GameManager::LastState();
            Restart(previous == GameState::Play ? true : previous == GameState::Pause);
            break;
        }
        default:
            break;
    }
}

void GameplayController::Play() {
    // A booster started from the continue popup stays active across the return to play.
    if (_state == GamePlayState::None) SetState(GamePlayState::Ready);
}
void GameplayController::Pause() {
    SetState(GamePlayState::None);
}
void GameplayController::NextLevel() {
    SetState(GamePlayState::None);
}
void GameplayController::WaitGameover() {
    UIManager::Show(UIName::WaitGameOver);
    AdsManager::ShowInterstitialAd();
}
void GameplayController::GameOver() {
    // The reset score and the deleted board reach the disk together.
    const engine::SaveWriter::Transaction joint;
    SetState(GamePlayState::None);
    CleanData();
    // The saved board is the one from before the losing shot; left in place, the lost game would
    // come back at the next start with its score and highest block already reset.
    engine::PlayerPrefs::DeleteKey(Board::boardDataKey);
}

// ---------------------------------------------------------------- touches

void GameplayController::PlayerTouch(engine::Vector2 position) {
    switch (_state) {
        case GamePlayState::Ready:
            Shoot(position);
            break;
        case GamePlayState::SMASH:
            boosters.SmashPick(position);
            break;
        case GamePlayState::SWAP:
            boosters.SwapPick(position);
            break;
        default:
            break;
    }
}

void GameplayController::Shoot(engine::Vector2 position) {
    CellQueueController* q = queueController.Get();
    const Board* b = board.Get();
    if (!q || !b) return;
    const int column = b->ColumnAt(engine::Vector3(position));
    if (column < 0) return;
    const int line = column - 2;
    const BigNumber value = q->GetTopCellValue();
    if (CheckShootable(line, value) && q->isReady) {
        DoShoot(column);
        SoundManager::Play("Shoot");
    }
}

bool GameplayController::CheckShootable(int line, BigNumber value) const {
    const int column = line + 2;
    if (column < 0 || column >= Board::boardX) return false;
    const Board* b = board.Get();
    return b && b->CheckTopMatchValue(column, value);
}

void GameplayController::DoShoot(int column) {
    SetState(GamePlayState::MatchProcess);
    CellQueueController* q = queueController.Get();
    Board* b = board.Get();
    if (!q || !b) return;
    CellPtr cell = q->GetCell(b->transform());
    if (cell) b->MoveCell(cell, column);
}

// ---------------------------------------------------------------- boosters and tools

void GameplayController::ActiveSmash(UseBoosterStateDelegate processResult) {
    if (GameplayController* c = Instance()) c->boosters.ActiveSmash(std::move(processResult));
}

void GameplayController::ActiveSwap(UseBoosterStateDelegate processResult) {
    if (GameplayController* c = Instance()) c->boosters.ActiveSwap(std::move(processResult));
}

void GameplayController::CancelSmash() {
    if (GameplayController* c = Instance()) c->boosters.CancelSmash();
}

void GameplayController::CancelSwap() {
    if (GameplayController* c = Instance()) c->boosters.CancelSwap();
}

engine::Color GameplayController::GetCellColor(BigNumber value) {
    return CellColorConfigs::Active().GetColor(value);
}

engine::Color GameplayController::GetShadowColor(engine::Color color) {
    return {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1};
}

void GameplayController::SetFirstBlockQueue(BigNumber value) {
    if (CellQueueController* q = queueController.Get()) q->SetFirstBlockQueue(value);
}

void GameplayController::SetStartHighBlock() {
    GameplayController* c = Instance();
    if (!c) return;
    const BigNumber highest = c->SetStatistics();
    c->CalculateRateValue();
    if (CellQueueController* q = c->queueController.Get()) {
        q->Clear();
        q->CreateStartQueue(highest);
    }
}

// ---------------------------------------------------------------- board results

void GameplayController::OnProcessDone() {
    Board* b = board.Get();
    if (b && b->IsFullBoard()) {
        // The offer's board is what a restart brings back, with the score the losing shot made.
        b->SaveLostLevel();
        SaveScore();
        GameManager::WaitGameOver();
    } else {
        boosters.ReportSuccess();
        CheckReady();
    }
    boosters.HideSelection();
}

void GameplayController::OnCellMerged(CellPtr) {
    GameEventManager::Raise(hashMergedCell(), 1, true);
}

void GameplayController::CheckReady() {
    if (!_statistics) return;
    if (milestones.ShowNextPopup()) return;
    SaveData();
    SetState(GamePlayState::Ready);
}

void GameplayController::CalculateRateValue() {
    GameplayStatistics* stats = _statistics.Get();
    if (!stats || !rateValues) return;
    rateValues->CalculateRateValue(stats->HiBlockValue(), stats->minBlockQueue, stats->maxBlockQueue);
}

// ---------------------------------------------------------------- setting up, saving, ending

BigNumber GameplayController::SetStatistics() {
    const BigNumber blockHigh = ProfileBig(PlayerStatisticsIds::BLOCKHIGHT);
    if (GameplayStatistics* stats = _statistics.Get()) {
        stats->hiScore = ProfileBig(PlayerStatisticsIds::HISCORE);
        stats->setScore(ProfileBig(PlayerStatisticsIds::SCORE));
        stats->SetDefaultHiBlock(blockHigh);
    }
    CalculateRateValue();
    return blockHigh;
}

void GameplayController::InitLevel() {
    const BigNumber blockHigh = SetStatistics();
    CalculateRateValue();
    if (Board* b = board.Get()) {
        b->CreateBoard(blockHigh);
        b->UpdateHiblock(blockHigh);
    }
    if (CellQueueController* q = queueController.Get()) q->CreateStartQueue(BigNumber::zero);
    SetState(GamePlayState::None);
    // A restored game keeps its saved board and score until the next save point writes them again:
    // deleting them here would lose the game to a kill, or to closing the window, before the
    // first shot. A new game starts from a clean slate.
    if (const Board* b = board.Get(); !b || b->GetCellCount() == 0) ClearData();
    engine::tween::DelayedCall(kReadyDelaySeconds, [] { GameManager::Ready(); }).SetTarget(this);
    if (engine::Time::time() - startTime > kRatePromptAfterSeconds) ReviewManager::RatePassive();
}

void GameplayController::ClearData() {
    engine::PlayerPrefs::DeleteKey(Board::boardDataKey);
    if (PlayerStatistics* p = Profile()) p->Set<BigNumber>(PlayerStatisticsIds::SCORE, BigNumber::zero);
}

void GameplayController::LevelReady() {
    SetState(GamePlayState::None);
    // A game saved on its continue offer goes straight back to the offer.
    if (const Board* b = board.Get(); b && b->IsFullBoard()) {
        GameManager::WaitGameOver();
        return;
    }
    const GameplayStatistics* stats = _statistics.Get();
    if (stats && stats->HiBlockValue() > BigNumber::two) {
        // A restored game: the target popup only when its highest block reached one.
        static const BlockDrawRules kStock = BlockDrawRules::Default();
        if (MilestoneRules::ReachesTarget(rateValues ? rateValues->rules : kStock, stats->HiBlockValue()))
            MilestoneFlow::ShowTarget([] { GameManager::Play(); });
        else
            GameManager::Play();
    } else {
        UIManager::Show(UIName::StartBlock);
    }
}

void GameplayController::SaveData() {
    if (Board* b = board.Get()) b->SaveLevel();
    SaveScore();
}

void GameplayController::SaveScore() {
    const GameplayStatistics* stats = _statistics.Get();
    // Written at the end of the frame, in one batch with the board saved beside it.
    if (PlayerStatistics* p = Profile();
        p && stats && p->Set<BigNumber>(PlayerStatisticsIds::SCORE, stats->score())) {
        p->SetChange(PlayerStatisticsIds::SCORE, true);
        p->RequestSave();
    }
}

void GameplayController::CleanData() {
    PlayerStatistics* p = Profile();
    if (!p) return;
    p->SetDefault(PlayerStatisticsIds::BLOCKHIGHT);
    p->SetDefault(PlayerStatisticsIds::SCORE);
    p->Save();
}

void GameplayController::Restart(bool isCleanData) {
    const engine::SaveWriter::Transaction joint;
    if (isCleanData) CleanData();
    engine::PlayerPrefs::DeleteKey(Board::boardDataKey);
    if (Board* b = board.Get()) b->ClearBoard();
    if (CellQueueController* q = queueController.Get()) q->Clear();
    GameManager::InitLevel();
}

void GameplayController::GotoMain() {
    // The unfinished board of a profile that could not be read belongs to no profile any more:
    // its blocks and score would not match the fresh profile's highest block and range.
    if (DataManager::TakeProfileDamaged()) ClearData();
    if (GameManager::LastState() == GameState::Pause) SaveData();
    if (Board* b = board.Get()) b->ClearBoard();
    if (CellQueueController* q = queueController.Get()) q->Clear();
}

// A shot, smash or swap still moving blocks leaves the last save of a settled board in place: a
// board saved mid-merge holds blocks in the air and merges never made. The process saves when it
// is done.
bool GameplayController::BoardSettled() const {
    const Board* b = board.Get();
    return _state != GamePlayState::MatchProcess && (!b || b->isBoardReady());
}

void GameplayController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && GameManager::State() == GameState::Play && BoardSettled()) SaveData();
}

void GameplayController::OnApplicationQuit() {
    const GameState s = GameManager::State();
    if ((s == GameState::Play || s == GameState::Pause) && BoardSettled()) SaveData();
}

}  // namespace twofold
