#pragma once
// The top-level state machine. Screens and the gameplay controller move the game through the
// static transitions; each opens the screen that belongs to its state. Everything that reacts to a
// state change listens to OnGameStateChanged, which is told inside the state write.
#include "base/services/base_singleton.h"
#include "engine/delegate/delegate.h"
#include "flow/game/game_state.h"

namespace twofold {

class GameManager : public BaseSingleton<GameManager> {
  public:
    using OnGameStateChangeDelegate = engine::Delegate<void(GameState)>;
    static inline engine::ListenerList<GameState> OnGameStateChanged;

    GameState _LastState = GameState::None;
    GameState _State = GameState::None;

    static GameState State();
    static GameState LastState();

    static void LoadGame();
    static void Main();
    static void SelectLevel();
    static void InitLevel();
    static void Ready();
    static void Play();
    // A toggle: pauses, or (when paused) closes the pause screen and plays once it has closed.
    static void Pause();
    static void Restart(bool initlevel);
    static void Continue();
    static void WaitGameOver();
    static void GameOver();
    static void WaitComplete();
    static void GameComplete();
    static void NextLevel();
    static void Waiting();
    // The admin panel's dispatcher.
    static void SetState(GameState state);
    // The one place where the state changes.
    static void WriteState(GameState state);

    void Awake() override;
};

class GameManagerExtension {
  public:
    // Revives through a rewarded video: a success toast when granted, "Could not continue the game."
    // otherwise.
    static void RebornByAds();
};

}  // namespace twofold
