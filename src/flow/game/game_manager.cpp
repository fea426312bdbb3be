/*
 * Moves the game between its states and shows the screen that goes with each. The transition
 * methods go through WriteState, which records the previous state and tells listeners of a change,
 * and then call UIManager where a screen is involved. SetState maps a requested state to its
 * transition. Without an instance the state reads as None and writes are dropped, though the
 * screen calls still run.
 */
#include "flow/game/game_manager.h"

#include "engine/app/application.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UIManager;
using Kelvor::UI::UIName;

GameState GameManager::State() {
    const GameManager* m = Instance();
    return m ? m->_State : GameState::None;
}

GameState GameManager::LastState() {
    const GameManager* m = Instance();
    return m ? m->_LastState : GameState::None;
}

void GameManager::WriteState(GameState state) {
    GameManager* m = Instance();
    if (!m) return;
    // Both fields are set before listeners are called, so they read the new state. Writing the
    // same state again raises nothing but still makes LastState equal to State.
    m->_LastState = m->_State;
    m->_State = state;
    if (m->_LastState != m->_State) OnGameStateChanged.Invoke(state);
}

void GameManager::Awake() {
    BaseSingleton::Awake();
    engine::Application::SetTargetFrameRate(60);
    // Set directly, not through WriteState, so listeners are not called for this reset.
    _LastState = GameState::None;
    _State = GameState::None;
}

void GameManager::LoadGame() {
    WriteState(GameState::LoadGame);
    UIManager::Show(UIName::Loading);
}
void GameManager::Main() {
    WriteState(GameState::MainMenu);
    UIManager::Show(UIName::Main);
}
void GameManager::SelectLevel() {
    WriteState(GameState::SelectLevel);
    UIManager::Show(UIName::SelectLevel);
}
void GameManager::InitLevel() {
    WriteState(GameState::InitLevel);
    UIManager::Show(UIName::Gameplay);
}
void GameManager::Ready() {
    WriteState(GameState::GameReady);
}
void GameManager::Play() {
    WriteState(GameState::Play);
}

// Works as a toggle. When already paused, the state stays Pause until Hide runs its callback, and
// then becomes Play whatever came before the pause.
void GameManager::Pause() {
    if (State() == GameState::Pause) {
        UIManager::Hide(UIName::Pause, [] { WriteState(GameState::Play); });
        return;
    }
    WriteState(GameState::Pause);
    UIManager::Show(UIName::Pause);
}

void GameManager::Restart(bool initlevel) {
    WriteState(GameState::Restart);
    // Without initlevel the game stays in Restart and no screen is shown. Otherwise listeners get
    // Restart and then InitLevel, and LastState ends as Restart.
    if (!initlevel) return;
    WriteState(GameState::InitLevel);
    UIManager::Show(UIName::Gameplay);
}

void GameManager::Continue() {
    // A passing state: listeners hear of it, then the game rests in GameReady with Continue as
    // LastState.
    WriteState(GameState::Continue);
    WriteState(GameState::GameReady);
}

void GameManager::WaitGameOver() {
    WriteState(GameState::WaitGameOver);
}
void GameManager::GameOver() {
    WriteState(GameState::GameOver);
    UIManager::Show(UIName::Gameover);
}
void GameManager::WaitComplete() {
    WriteState(GameState::WaitComplete);
}
void GameManager::GameComplete() {
    WriteState(GameState::GameComplete);
    UIManager::Show(UIName::GameComplete);
}
void GameManager::NextLevel() {
    WriteState(GameState::NextLevel);
    WriteState(GameState::InitLevel);
    UIManager::Show(UIName::Gameplay);
}
void GameManager::Waiting() {
    WriteState(GameState::Waiting);
}

void GameManager::SetState(GameState state) {
    // Repeating the current state is ignored, except for Pause, where the second request is what
    // resumes play.
    if (state == State() && state != GameState::Pause) return;
    switch (state) {
        case GameState::LoadGame:
            LoadGame();
            break;
        case GameState::MainMenu:
            Main();
            break;
        case GameState::SelectLevel:
            SelectLevel();
            break;
        case GameState::InitLevel:
            InitLevel();
            break;
        case GameState::GameComplete:
            GameComplete();
            break;
        case GameState::GameOver:
            GameOver();
            break;
        case GameState::GameReady:
        case GameState::WaitComplete:
        case GameState::WaitGameOver:
            WriteState(state);
            break;
        case GameState::Continue:
            Continue();
            break;
        case GameState::Pause:
            Pause();
            break;
        case GameState::Restart:
            Restart(true);
            break;
        case GameState::NextLevel:
            NextLevel();
            break;
        // Requests for these change nothing here; Play() and Waiting() write their states
        // directly.
        case GameState::Play:
        case GameState::Waiting:
        case GameState::None:
            break;
    }
}

}  // namespace twofold
