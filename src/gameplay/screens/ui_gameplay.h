#pragma once
// The gameplay screen over the board: score, best score, coins, pause and the two booster buttons.
// While a booster waits for the player's pick it focuses: the chosen booster grows, the other fades
// out and becomes inert, and the pause button gives way to a close button that cancels the booster.
#include <functional>

#include "binding/data_binding.h"
#include "binding/view_model.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/delegate/delegate.h"
#include "engine/tween/tween_manager.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/screens/rolling_number_text.h"
#include "gameplay/screens/ui_player_item.h"
#include "locale/message.h"

#include "gameplay/statistics/gameplay_statistics.h"

namespace twofold {

class UIGameplay : public engine::Component {
  public:
    engine::Ref<UIPlayerItem> swapButton, smashButton;
    engine::Ref<engine::Text> scoreText;
    GamePlayState lastState = GamePlayState::None;
    GamePlayState currentState = GamePlayState::Ready;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::GameObject> topUI;
    engine::Ref<engine::CanvasGroup> smashGroup, swapGroup, closeGroup, pauseGroup;
    // The score counts to the statistics' score whenever it changes.
    engine::Ref<BigNumberChangedToString> scoreCounter;
    engine::Ref<engine::Text> hiScoreText, coinText;
    // The instruction shown while a booster waits for its pick.
    engine::Ref<engine::Text> pickHint;
    engine::Ref<engine::CanvasGroup> pickHintGroup;

    static constexpr float kFocusDuration = 0.5f;
    static constexpr float kFocusScale = 1.3f;
    // How far a booster in focus moves from its place: inwards and down, so that grown it stays
    // inside the screen with its badge and clear of the board's frame.
    static constexpr float kFocusShiftIn = 50, kFocusShiftDown = 45;
    static constexpr const char* kSmashHint = locale::Mark("Tap a block to smash");
    static constexpr const char* kSwapHint = locale::Mark("Pick two blocks to swap");

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void DoSmash();
    void DoSwap();
    void OnGameplayStateChanged(GamePlayState state);
    void SmashUI();
    void SwapUI();
    void NormalUI();
    void DoFocus(bool b);
    // Whether the close button is the one that takes taps (a booster is in focus).
    bool isFocused() const { return focused_; }

  private:
    void OnPause();
    void BindStatistics();
    void UnbindStatistics();
    void OnHiScoreChanged(BigNumber value);
    void OnCoinChanged(int32_t value);
    void SetGroupsForFocus(bool focused);
    void SetCloseAction(std::function<void()> action);

    engine::Delegate<void(GamePlayState)> stateListener_;
    // The close button's cancel of the booster in focus (empty outside focus).
    engine::Delegate<void()> closeAction_;
    engine::Ref<GameplayStatistics> boundStatistics_;
    // The score counter follows the statistics' "score" through this binding.
    engine::Ref<Kelvor::MVVM::Binding::DataBinding> scoreBinding_;
    engine::Delegate<void(BigNumber)> hiScoreListener_;
    engine::Delegate<void(int32_t)> coinListener_;
    bool profileBound_ = false;
    bool focused_ = false;
    engine::TweenHandle focusTween_;
    // Where each booster rests outside focus (taken before the first focus moves it).
    engine::Vector2 smashRest_, swapRest_;
    bool restTaken_ = false;
};

}  // namespace twofold
