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
#include "game_core/game.h"
#include "game_core/start_block_purchase.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/board/board.h"
#include "gameplay/queue/cell_queue_controller.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "meta/challenge/challenge_flow.h"
#include "meta/rating/review_manager.h"
#include "meta/stats/stats_keeper.h"
#include "sdk/ads/ads_manager.h"

namespace twofold {

namespace {

constexpr float kRatePromptAfterSeconds = 250;

PlayerStatistics* Profile() {
    return DataManager::playerStatistics();
}

// A missing profile reads as zero, so the set-up code needs no check of its own.
BigNumber ProfileBig(const std::string& id) {
    BigNumber v = BigNumber::zero;
    if (PlayerStatistics* p = Profile()) p->Get<BigNumber>(id, v);
    return v;
}

}  // namespace

// The name is hashed on the first call and the id kept; the other event ids work the same way.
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
    // The queue shows while the board waits for a shot and hides during a booster's pick.
    if (CellQueueController* q = queueController.Get()) {
        if (value == GamePlayState::Ready) q->SetEnable(true);
        if (value == GamePlayState::SMASH || value == GamePlayState::SWAP) q->SetEnable(false);
    }
    OnStateChanged.Invoke(value);
}

// ---------------------------------------------------------------- start-up and game states

GameplayController::~GameplayController() = default;

void GameplayController::Start() {
    gameStateListener_ = GameManager::OnGameStateChanged.Add([this](GameState s) { OnGameStateChanged(s); });
    if (Board* b = board.Get()) {
        b->Init(cellSpace);
        static const BlockDrawRules kStock = BlockDrawRules::Default();
        game_ = std::make_unique<Game>(b->clock(), rateValues ? rateValues->rules : kStock,
                                       [this] { return Wallet::Player(boosters.prices); });
        // The views first: a settled shot's popups and saves come after they have followed it.
        b->Follow(game_.get());
        if (CellQueueController* q = queueController.Get()) {
            q->Init(b->cellTemplate, b->transform(), b->cellSpace, rateValues);
            q->Follow(game_.get());
        }
        gameToken_ = game_->Subscribe([this](const PlayEvent& e) { OnPlayEvent(e); });
        mergedListener_ = b->OnCellMerged.Add([this](CellPtr c) { OnCellMerged(std::move(c)); });
        if (StatsKeeper* k = StatsKeeper::Instance()) k->Follow(game_.get());
    }
    startTime = engine::Time::time();
}

void GameplayController::OnDestroy() {
    GameManager::OnGameStateChanged.Remove(gameStateListener_);
    if (Board* b = board.Get()) {
        b->OnCellMerged.Remove(mergedListener_);
        b->Follow(nullptr);
    }
    if (CellQueueController* q = queueController.Get()) q->Follow(nullptr);
    if (StatsKeeper* k = StatsKeeper::Instance()) k->Follow(nullptr);
    if (game_) game_->Unsubscribe(gameToken_);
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
            // With the state at None, PlayerTouch ignores touches until Play sets it back to
            // Ready.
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
            // A restart out of Play or Pause abandons a running game, so its score and highest
            // block are reset too. After GameOver they have been reset already.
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
    OnScreenRequested.Invoke(ScreenRequest::ContinueOffer);
    AdsManager::ShowInterstitialAd();
}
void GameplayController::GameOver() {
    // The reset score and the deleted board reach the disk together.
    const engine::SaveWriter::Transaction joint;
    SetState(GamePlayState::None);
    if (game_) game_->End();
    CleanData();
    // The saved board is the one from before the losing shot; left in place, the lost game would
    // come back at the next start with its score and highest block already reset.
    Board::ClearData();
    // A daily challenge's try is recorded and the player's own game comes back.
    if (game_) DailyChallengeFlow::Finish(*game_, Board::SavedGameKeys());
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
    const Board* b = board.Get();
    if (!b) return;
    if (const std::optional<Column> column = b->ColumnAt(engine::Vector3(position))) ShootColumn(*column);
}

bool GameplayController::ShootColumn(Column column) {
    if (!game_ || _state != GamePlayState::Ready || !game_->CanShoot(column)) return false;
    SetState(GamePlayState::MatchProcess);
    game_->Shoot(column);
    SoundManager::Play("Shoot");
    return true;
}

void GameplayController::PickSlot(Vector2Int slot) {
    if (_state == GamePlayState::SMASH) boosters.SmashPickSlot(slot);
    if (_state == GamePlayState::SWAP) boosters.SwapPickSlot(slot);
}

bool GameplayController::CheckShootable(Column column, BigNumber value) const {
    const Board* b = board.Get();
    return b && b->CheckTopMatchValue(column, value);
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

void GameplayController::CancelBooster() {
    const GamePlayState s = state();
    if (s == GamePlayState::SMASH) CancelSmash();
    if (s == GamePlayState::SWAP) CancelSwap();
}

void GameplayController::RequestPause() {
    if (state() == GamePlayState::Ready) GameManager::Pause();
}

engine::Color GameplayController::GetCellColor(BigNumber value) {
    return CellColorConfigs::Active().GetColor(value);
}

void GameplayController::SetFirstBlockQueue(BigNumber value) {
    if (game_) game_->ReplaceQueue(value);
}

void GameplayController::SetStartHighBlock() {
    GameplayController* c = Instance();
    if (!c) return;
    const BigNumber highest = c->SetStatistics();
    // Paid for already, by the picker.
    if (c->game_) c->game_->ChooseStartBlock(highest);
    if (CellQueueController* q = c->queueController.Get()) {
        q->Clear();
        q->ShowQueue();
    }
}

// ---------------------------------------------------------------- board results

void GameplayController::OnPlayEvent(const PlayEvent& e) {
    using Kind = PlayEvent::Kind;
    GameplayStatistics* stats = _statistics.Get();
    if (quiet_) return;
    haptics_.OnEvent(e);
    switch (e.kind) {
        case Kind::HighBlockRaised:
            if (stats) {
                stats->setHiBlockValue(e.value);
                stats->isNewTarget = game_->targetPending();
                stats->minBlockQueue = game_->milestones().minBlockQueue;
                stats->maxBlockQueue = game_->milestones().maxBlockQueue;
            }
            break;
        case Kind::NewRange:
            if (Board* b = board.Get()) b->UpdateHiblock(e.value);
            if (stats) stats->isNewQueue = true;
            AdsManager::ShowInterstitialAd();
            break;
        case Kind::ScoreChanged:
            if (stats) stats->setScore(e.value);
            GameEventManager::Raise(hashBlockCreate(), e.points, true);
            break;
        case Kind::GameOver:
            if (Board* b = board.Get()) b->SaveLostLevel();
            // The offer's board is what a restart brings back, with the score the losing shot made.
            SaveScore();
            GameManager::WaitGameOver();
            boosters.HideSelection();
            break;
        case Kind::BoosterUsed:
            boosters.ReportSuccess();
            break;
        case Kind::TargetPopup:
            if (stats) stats->isNewTarget = false;
            milestones.ShowTargetPopup();
            boosters.HideSelection();
            break;
        case Kind::RangePopup:
            if (stats) stats->isNewQueue = false;
            milestones.ShowRangePopup();
            boosters.HideSelection();
            break;
        case Kind::Ready:
            // Play was resumed already (a new game's start block, a restored game).
            if (_state == GamePlayState::None || _state == GamePlayState::Ready) break;
            SaveData();
            SetState(GamePlayState::Ready);
            boosters.HideSelection();
            break;
        default:
            break;
    }
}

void GameplayController::OnCellMerged(CellPtr) {
    GameEventManager::Raise(hashMergedCell(), 1, true);
}

void GameplayController::ConfirmMilestone() {
    if (game_) game_->ConfirmMilestone();
}

void GameplayController::ResumeQuietly() {
    if (!game_) return;
    quiet_ = true;
    game_->Resume();
    quiet_ = false;
}

void GameplayController::UpdateRange() {
    GameplayStatistics* stats = _statistics.Get();
    if (!stats || !rateValues) return;
    rateValues->rules.CalculateMinMaxBlockValue(stats->HiBlockValue(), stats->minBlockQueue,
                                                stats->maxBlockQueue);
}

// ---------------------------------------------------------------- setting up, saving, ending

BigNumber GameplayController::SetStatistics() {
    const BigNumber blockHigh = ProfileBig(PlayerStatisticsIds::BLOCKHIGHT);
    if (GameplayStatistics* stats = _statistics.Get()) {
        stats->hiScore = ProfileBig(PlayerStatisticsIds::HISCORE);
        stats->setScore(ProfileBig(PlayerStatisticsIds::SCORE));
        stats->SetDefaultHiBlock(blockHigh);
    }
    UpdateRange();
    return blockHigh;
}

void GameplayController::InitLevel() {
    const BigNumber blockHigh = SetStatistics();
    if (Board* b = board.Get(); b && game_) {
        Game::Start start;
        start.highBlock = blockHigh;
        if (const GameplayStatistics* stats = _statistics.Get()) start.score = stats->score();
        start.blocks = b->LoadSavedBlocks();
        start.queue = Board::LoadSavedQueue();
        // An empty board starts a new game (its score is cleared below).
        if (start.blocks.empty()) start.score = BigNumber::zero;
        // A daily challenge's fresh board is dealt from the day's seed.
        if (start.blocks.empty())
            if (const std::optional<uint64_t> seed = DailyChallengeFlow::SeedToDeal())
                BlockRandom::SetSeed(*seed);
        game_->Begin(start);
        // A challenge try played from here on: a recorded run keeps its replay from this frame.
        DailyChallengeFlow::TakeUp();
        b->CreateBoard(blockHigh);
        b->UpdateHiblock(blockHigh);
    }
    if (CellQueueController* q = queueController.Get()) q->ShowQueue();
    SetState(GamePlayState::None);
    // A restored game keeps its saved board and score until the next save point writes them again:
    // deleting them here would lose the game to a kill, or to closing the window, before the
    // first shot. A new game starts from a clean slate.
    if (const Board* b = board.Get(); !b || b->GetCellCount() == 0) ClearData();
    engine::tween::DelayedCall(Game::kReadyDelaySeconds, [] { GameManager::Ready(); }).SetTarget(this);
    if (engine::Time::time() - startTime > kRatePromptAfterSeconds) ReviewManager::RatePassive();
}

void GameplayController::ClearData() {
    Board::ClearData();
    if (PlayerStatistics* p = Profile()) p->Set<BigNumber>(PlayerStatisticsIds::SCORE, BigNumber::zero);
}

void GameplayController::LevelReady() {
    SetState(GamePlayState::None);
    // A game saved on its continue offer goes straight back to the offer.
    if (const Board* b = board.Get(); b && b->IsFullBoard()) {
        ResumeQuietly();
        GameManager::WaitGameOver();
        return;
    }
    const GameplayStatistics* stats = _statistics.Get();
    if (stats && stats->HiBlockValue() > BigNumber::two) {
        ResumeQuietly();
        // A restored game: the target popup only when its highest block reached one.
        static const BlockDrawRules kStock = BlockDrawRules::Default();
        if (MilestoneRules::ReachesTarget(rateValues ? rateValues->rules : kStock, stats->HiBlockValue()))
            MilestoneFlow::ShowTarget([] { GameManager::Play(); });
        else
            GameManager::Play();
    } else if (DailyChallengeFlow::InProgress()) {
        // Every player starts the day's challenge alike: from the 2 block, nothing bought.
        const WalletResult free = ConfirmStartBlock(Profile(), BigNumber::two, 0);
        (void)free;
        GameManager::Play();
        SetStartHighBlock();
    } else {
        OnScreenRequested.Invoke(ScreenRequest::StartBlockPicker);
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
    // Saves directly, where SaveScore only requests a save.
    p->Save();
}

void GameplayController::Restart(bool isCleanData) {
    const engine::SaveWriter::Transaction joint;
    if (game_) DailyChallengeFlow::Restart(*game_);
    if (isCleanData) CleanData();
    // After a game over the only saved board is one a finished daily challenge brought back: the
    // player's own game, which goes on.
    if (GameManager::LastState() != GameState::GameOver) Board::ClearData();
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
    if (game_) game_->PutAway();
}

// A shot, smash or swap still moving blocks leaves the last save of a settled board in place: a
// board saved mid-merge holds blocks in the air and merges never made. The process saves when it
// is done.
bool GameplayController::BoardSettled() const {
    const Board* b = board.Get();
    // Both tests are needed: a shot shows in the state, while a smash or swap keeps its own state
    // and shows only through the board. Having no board counts as settled.
    return _state != GamePlayState::MatchProcess && (!b || b->isBoardReady());
}

void GameplayController::OnApplicationFocus(bool hasFocus) {
    // Saves only during Play; a paused game is covered by the quit handler and by GotoMain.
    if (!hasFocus && GameManager::State() == GameState::Play && BoardSettled()) SaveData();
}

void GameplayController::OnApplicationQuit() {
    const GameState s = GameManager::State();
    // Other states are left out on purpose of the data: in the main menu, for example, GotoMain
    // has already emptied the board, and saving then would replace the stored game with an empty
    // grid.
    if ((s == GameState::Play || s == GameState::Pause) && BoardSettled()) SaveData();
}

}  // namespace twofold
