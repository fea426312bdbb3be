#pragma once
// Runs one game on the merge board: holds the scene-free Game (the rules, the queue's values, the
// milestones, the score) and drives it: follows the top-level game state to set up, pause, end and
// restart a game; turns a touch or a key into a shot, or hands it to the booster waiting for its
// pick; follows the game's events to ask for the milestone popups, the continue offer and the
// start-block picker (the screens' listeners show them), resume play and decide when the board and
// the score are saved. The board and the queue views follow the same game. The boosters and the
// milestone popups are flows of their own. The HUD's buttons and the keys share its commands.
#include <memory>

#include "base/numbers/big_number.h"
#include "base/services/base_singleton.h"
#include "engine/core/object.h"
#include "engine/delegate/delegate.h"
#include "engine/math/vector.h"
#include "flow/game/game_state.h"
#include "game_core/board/column.h"
#include "game_core/game.h"
#include "gameplay/block/cell.h"
#include "gameplay/controller/booster_flow.h"
#include "gameplay/controller/gameplay_state.h"
#include "gameplay/controller/milestone_flow.h"
#include "gameplay/controller/play_haptics.h"

namespace twofold {

class Board;
class BlockGenerator;
class CellQueueController;
class GameplayStatistics;

using GameplayStateChangedDelegate = engine::Delegate<void(GamePlayState)>;

// A screen the game's flow needs next; a screens-side listener shows it.
enum class ScreenRequest {
    ContinueOffer,     // the board is full: a smash or the end (screen WaitGameOver)
    StartBlockPicker,  // a new game chooses its first block (screen StartBlock)
};

class GameplayController : public Singleton<GameplayController> {
  public:
    // Scene settings.
    engine::Ref<GameplayStatistics> _statistics;
    engine::Ref<Board> board;
    float cellSpace = 1;
    std::shared_ptr<BlockGenerator> rateValues;  // its rules are the game's (config/block_draw.json)
    engine::Ref<CellQueueController> queueController;
    engine::Ref<engine::GameObject> selectFx1, selectFx2;
    int32_t queueCellCount = 2;
    // The developer key (T) works only when the game runs with --dev.
    bool developerKeys = false;

    GamePlayState _state = GamePlayState::None;
    float startTime = 0;
    static inline engine::ListenerList<GamePlayState> OnStateChanged;
    static inline engine::ListenerList<ScreenRequest> OnScreenRequested;
    BoosterFlow boosters{*this};
    MilestoneFlow milestones{*this};

    static int32_t hashMergedCell();
    static int32_t hashBlockCreate();
    static int32_t hashUseBooster();
    static int32_t hashWatchVideoAds();

    static GameplayStatistics* statistics();
    // The game this controller runs (none before it starts, or without a board).
    Game* game() const { return game_.get(); }
    static GamePlayState state();
    void SetState(GamePlayState value);

    // The same reactions as the game states of these names.
    void Play();
    void Pause();
    void WaitGameover();
    void GameOver();
    void NextLevel();

    // A touch in scene coordinates.
    void PlayerTouch(engine::Vector2 position);
    // The head block into a column, when the board waits for a shot and the column takes it (a
    // tap over the column, a key); true when it was shot.
    bool ShootColumn(Column column);
    // A slot picked for the smash or swap waiting for its pick (a tap on it, a key).
    void PickSlot(Vector2Int slot);

    // The commands of the HUD's buttons and the keys alike. A booster the game refuses is
    // answered with Error and announced once through BoosterFlow::OnRefused.
    static void ActiveSmash(UseBoosterStateDelegate processResult = {});
    static void ActiveSwap(UseBoosterStateDelegate processResult = {});
    static void CancelSmash();
    static void CancelSwap();
    // Leaves the smash or swap waiting for its pick (nothing once it has its pick).
    static void CancelBooster();
    // Pauses a game that waits for a shot.
    static void RequestPause();
    static engine::Color GetCellColor(BigNumber value);
    void SetFirstBlockQueue(BigNumber value);
    static void SetStartHighBlock();
    // `value` more of booster `id` for one rewarded video; nothing when the video fails.
    static void GetItem(const std::string& id, int32_t value);

    // Steps, public for tools and tests.
    void Shoot(engine::Vector2 position);
    bool CheckShootable(Column column, BigNumber value) const;
    // The popup of the milestone shown last is confirmed.
    void ConfirmMilestone();
    BigNumber SetStatistics();
    void SaveData();
    void SaveScore();
    // No shot, smash or swap is moving blocks: a save now holds a board at rest.
    bool BoardSettled() const;
    void CleanData();
    void Restart(bool isCleanData);
    void GotoMain();
    void InitLevel();
    void LevelReady();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    ~GameplayController() override;

  private:
    void OnGameStateChanged(GameState state);
    void OnPlayEvent(const PlayEvent& e);
    void OnCellMerged(CellPtr cell);
    void ClearData();
    // A restored game goes on, without the controller reacting as to a settled shot.
    void ResumeQuietly();
    // The statistics' dealt range follows their highest block.
    void UpdateRange();

    engine::Delegate<void(GameState)> gameStateListener_;
    engine::Delegate<void(CellPtr)> mergedListener_;
    std::unique_ptr<Game> game_;
    int gameToken_ = 0;
    bool quiet_ = false;
    PlayHaptics haptics_;
};

}  // namespace twofold
