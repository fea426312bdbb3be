#pragma once
// Runs one game on the merge board: follows the top-level game state to set up, pause, end and
// restart a game; turns a touch into a shot, or hands it to the booster waiting for its pick;
// resumes play once the board settles and the milestone popups are confirmed; and decides when
// the board and the score are saved. The boosters and the milestones are flows of their own.
#include <memory>

#include "base/numbers/big_number.h"
#include "base/services/base_singleton.h"
#include "engine/core/object.h"
#include "engine/delegate/delegate.h"
#include "engine/math/vector.h"
#include "flow/game/game_state.h"
#include "gameplay/board/cell.h"
#include "gameplay/controller/booster_flow.h"
#include "gameplay/controller/gameplay_state.h"
#include "gameplay/controller/milestone_flow.h"

namespace twofold {

class Board;
class BlockGenerator;
class CellQueueController;
class GameplayStatistics;

using GameplayStateChangedDelegate = engine::Delegate<void(GamePlayState)>;

class GameplayController : public Singleton<GameplayController> {
  public:
    // Scene settings.
    engine::Ref<GameplayStatistics> _statistics;
    engine::Ref<Board> board;
    float cellSpace = 1;
    std::shared_ptr<BlockGenerator> rateValues;  // the draw table the queue deals from
    engine::Ref<CellQueueController> queueController;
    engine::Ref<engine::GameObject> selectFx1, selectFx2;
    int32_t queueCellCount = 2;
    // The developer key (T) works only when the game runs with --dev.
    bool developerKeys = false;

    GamePlayState _state = GamePlayState::None;
    float startTime = 0;
    static inline engine::ListenerList<GamePlayState> OnStateChanged;
    BoosterFlow boosters{*this};
    MilestoneFlow milestones{*this};

    static int32_t hashMergedCell();
    static int32_t hashBlockCreate();
    static int32_t hashUseBooster();
    static int32_t hashWatchVideoAds();

    static GameplayStatistics* statistics();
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

    static void ActiveSmash(UseBoosterStateDelegate processResult);
    static void ActiveSwap(UseBoosterStateDelegate processResult);
    static void CancelSmash();
    static void CancelSwap();
    static engine::Color GetCellColor(BigNumber value);
    static engine::Color GetShadowColor(engine::Color color);
    void SetFirstBlockQueue(BigNumber value);
    static void SetStartHighBlock();
    // `value` more of booster `id` for one rewarded video; nothing when the video fails.
    static void GetItem(const std::string& id, int32_t value);

    // Steps, public for tools and tests.
    void Shoot(engine::Vector2 position);
    bool CheckShootable(int line, BigNumber value) const;
    void DoShoot(int column);
    void CheckReady();
    BigNumber SetStatistics();
    void CalculateRateValue();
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

  private:
    void OnGameStateChanged(GameState state);
    void OnProcessDone();
    void OnCellMerged(CellPtr cell);
    void ClearData();

    engine::Delegate<void(GameState)> gameStateListener_;
    engine::Delegate<void()> processDoneListener_;
    engine::Delegate<void(CellPtr)> createdListener_, mergedListener_;
};

}  // namespace twofold
