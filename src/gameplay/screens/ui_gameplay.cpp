/*
 * Keeps the in-game display in step with the running game and animates the way into and out of a
 * booster pick. The score arrives through a data binding on the statistics, best score and coins
 * through profile listeners, and booster changes through the controller's state event.
 * OnGameplayStateChanged stores the old and new state, SmashUI, SwapUI and NormalUI judge by that
 * pair, and DoFocus runs the tween. Bindings to statistics and profile last from OnEnable to
 * OnDisable, the state listener from Awake to OnDestroy.
 */
#include "gameplay/screens/ui_gameplay.h"

#include <vector>

#include "data/data_manager.h"
#include "engine/core/scene.h"
#include "engine/math/vector.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tween.h"
#include "flow/game/game_manager.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "locale/message.h"
#include "locale/number_style.h"

namespace twofold {

namespace {

float Towards(float from, float to, float fraction) {
    return from + (to - from) * fraction;
}

}  // namespace

void UIGameplay::Awake() {
    using Booster = engine::Delegate<void()>;
    if (auto* swap = swapButton.Get()) swap->OnUse.Add(Booster::Bind(this, &UIGameplay::DoSwap));
    if (auto* smash = smashButton.Get()) smash->OnUse.Add(Booster::Bind(this, &UIGameplay::DoSmash));
    // The delegates are kept in members because the same ones are needed later to remove the
    // listeners.
    stateListener_ = engine::Delegate<void(GamePlayState)>::Bind(this, &UIGameplay::OnGameplayStateChanged);
    GameplayController::OnStateChanged.Add(stateListener_);
    hiScoreListener_ = engine::Delegate<void(BigNumber)>::Bind(this, &UIGameplay::OnHiScoreChanged);
    coinListener_ = engine::Delegate<void(int32_t)>::Bind(this, &UIGameplay::OnCoinChanged);

    // lastState is still None here, so NormalUI clears the close action without starting a focus
    // tween.
    currentState = GamePlayState::Ready;
    NormalUI();
    if (auto* pause = pauseButton.Get())
        pause->onClick.Add(engine::Delegate<void()>::Bind(this, &UIGameplay::OnPause));
    if (auto* close = closeGroup.Get()) close->alpha = 0;
    SetGroupsForFocus(false);
    if (auto* hint = pickHintGroup.Get()) hint->alpha = 0;
}

void UIGameplay::OnDestroy() {
    // The event belongs to the controller class and outlives this screen; a listener left behind
    // would be called on a destroyed component.
    GameplayController::OnStateChanged.Remove(stateListener_);
    UnbindStatistics();
}

void UIGameplay::OnEnable() {
    BindStatistics();
    if (!boundStatistics_) {
        // No game running (tools, tests): the stored score of the unfinished game.
        BigNumber stored;
        if (PlayerStatistics* profile = DataManager::playerStatistics())
            profile->Get<BigNumber>(PlayerStatisticsIds::SCORE, stored);
        if (auto* counter = scoreCounter.Get()) {
            // Start and target are the same figure, so the counter has no distance to roll.
            counter->lastValue = stored;
            counter->SetCurrentValue(stored);
        } else if (auto* text = scoreText.Get()) {
            text->SetMessage(locale::Number(stored.ToString("0.0")));
        }
    }
    if (PlayerStatistics* profile = DataManager::playerStatistics()) {
        const bool hi =
            profile->RegisterListener<BigNumber>(PlayerStatisticsIds::HISCORE, hiScoreListener_, true);
        const bool coin = profile->RegisterListener<int32_t>(PlayerStatisticsIds::COIN, coinListener_, true);
        // One flag covers both listeners: if either registration returns true, OnDisable removes
        // both.
        profileBound_ = hi || coin;
    }
}

void UIGameplay::OnDisable() {
    UnbindStatistics();
    if (profileBound_) {
        if (PlayerStatistics* profile = DataManager::playerStatistics()) {
            profile->RemoveListener<BigNumber>(PlayerStatisticsIds::HISCORE, hiScoreListener_);
            profile->RemoveListener<int32_t>(PlayerStatisticsIds::COIN, coinListener_);
        }
        profileBound_ = false;
    }
}

void UIGameplay::Update() {
    // The statistics may come after the screen (the controller starts later in the frame).
    if (!boundStatistics_) BindStatistics();
}

// Runs from OnEnable and again from Update while nothing is bound. It returns early when there are
// no statistics yet or when they are the ones already bound, so repeated calls add no second
// binding.
void UIGameplay::BindStatistics() {
    GameplayStatistics* stats = GameplayController::statistics();
    if (!stats || stats == boundStatistics_.Get()) return;
    UnbindStatistics();
    // Set before the counter is checked, so a screen without a counter still counts as bound and
    // Update stops retrying.
    boundStatistics_ = stats;
    BigNumberChangedToString* counter = scoreCounter.Get();
    if (!counter) return;
    counter->lastValue = stats->score();  // shown as it is: a resumed game does not count up from zero
    engine::Scene::ConstructionScope scope(engine::Scene::RequireActive());
    auto* binding = counter->gameObject()->AddComponent<Kelvor::MVVM::Binding::DataBinding>();
    binding->componentViewModel = stats;
    binding->srcName = "score";
    binding->targetView = counter;
    binding->dstName = "currentValue";
    scoreBinding_ = binding;
}

// Detaches the binding before destroying it, then clears both refs, which is what lets
// BindStatistics attach again. With nothing bound it changes nothing.
void UIGameplay::UnbindStatistics() {
    if (Kelvor::MVVM::Binding::DataBinding* binding = scoreBinding_.Get()) {
        binding->UnregisterDataBinding();
        engine::Destroy(binding);
    }
    scoreBinding_ = nullptr;
    boundStatistics_ = nullptr;
}

void UIGameplay::OnHiScoreChanged(BigNumber value) {
    if (auto* t = hiScoreText.Get()) t->SetMessage(locale::Number(value.ToString("#,0", -4)));
}

void UIGameplay::OnCoinChanged(int32_t value) {
    if (auto* t = coinText.Get()) t->SetMessage(locale::Number(locale::GroupedInteger(value)));
}

void UIGameplay::OnPause() {
    GameplayController::RequestPause();
}

void UIGameplay::DoSmash() {
    GameplayController::ActiveSmash();
}

void UIGameplay::DoSwap() {
    GameplayController::ActiveSwap();
}

void UIGameplay::OnGameplayStateChanged(GamePlayState state) {
    // Must come before the switch, since the handlers compare the two states. A state without a
    // case of its own is recorded too, and becomes lastState at the next change.
    lastState = currentState;
    currentState = state;
    switch (state) {
        case GamePlayState::Ready:
            NormalUI();
            break;
        case GamePlayState::SMASH:
            SmashUI();
            break;
        case GamePlayState::SWAP:
            SwapUI();
            break;
        default:
            break;
    }
}

void UIGameplay::SmashUI() {
    const bool fromPlay = lastState == GamePlayState::Ready && currentState == GamePlayState::SMASH;
    // A smash offered by the continue popup starts while the game waits for the decision.
    if (!fromPlay && GameManager::State() != GameState::WaitGameOver) return;
    // The cancel is in place before DoFocus lets the close button take taps.
    SetCloseAction([] { GameplayController::CancelSmash(); });
    DoFocus(true);
}

// Unlike a smash, a swap gains focus only when it directly follows Ready.
void UIGameplay::SwapUI() {
    if (!(lastState == GamePlayState::Ready && currentState == GamePlayState::SWAP)) return;
    SetCloseAction([] { GameplayController::CancelSwap(); });
    DoFocus(true);
}

// The cancel is dropped on each call, but the focus is undone only when the previous state was a
// booster.
void UIGameplay::NormalUI() {
    SetCloseAction(nullptr);
    if (lastState == GamePlayState::SMASH || lastState == GamePlayState::SWAP) DoFocus(false);
}

// Only the cancel this screen added is swapped: the button's other listeners (its click) stay.
void UIGameplay::SetCloseAction(std::function<void()> action) {
    engine::Button* close = closeButton.Get();
    if (!close) return;
    // The old cancel goes before a new one is added, so two never sit on the button together. A
    // null action stops after the removal.
    if (closeAction_) close->onClick.Remove(closeAction_);
    closeAction_ = {};
    if (action) closeAction_ = close->onClick.Add(std::move(action));
}

// Switches who takes taps at once and leaves the alphas to the tween, so during the half-second
// fade the incoming button already responds.
void UIGameplay::SetGroupsForFocus(bool focused) {
    focused_ = focused;
    // The close and pause buttons share a place: only the visible one may take the tap.
    if (auto* close = closeGroup.Get()) close->interactable = close->blocksRaycasts = focused;
    if (auto* pause = pauseGroup.Get()) pause->interactable = pause->blocksRaycasts = !focused;
}

void UIGameplay::DoFocus(bool b) {
    // Two focus tweens would write the same alphas and positions against each other.
    focusTween_.Kill();
    SetGroupsForFocus(b);
    // Read once only. Taken again during a focus, the shifted place would pass for the rest place,
    // and the next focus would add another 50 and 45 to it.
    if (!restTaken_) {
        if (auto* g = smashGroup.Get()) smashRest_ = g->transform()->anchoredPosition();
        if (auto* g = swapGroup.Get()) swapRest_ = g->transform()->anchoredPosition();
        restTaken_ = true;
    }
    // Matters only when focusing. When NormalUI ends a focus the state is already Ready, so this
    // is false, and that branch uses neither active nor other.
    const bool smash = currentState == GamePlayState::SMASH;
    // Under reduced motion the booster moves and grows at once; only the fades take their time.
    const bool still = engine::tween::ReducedMotion();
    // The tween captures copies of these refs and asks them again at each step, so one that has
    // become empty is skipped.
    engine::Ref<engine::CanvasGroup> pause(pauseGroup), close(closeGroup), hint(pickHintGroup);
    engine::Ref<engine::CanvasGroup> active = smash ? smashGroup : swapGroup;
    engine::Ref<engine::CanvasGroup> other = smash ? swapGroup : smashGroup;
    if (b) {
        if (auto* t = pickHint.Get()) t->SetMessage(locale::Msg(smash ? kSmashHint : kSwapHint));
        if (auto* o = other.Get()) o->interactable = false;
        const engine::Vector2 from = smash ? smashRest_ : swapRest_;
        // Smash shifts right and swap left, both down: a smash resting at (-300, -600) goes to
        // (-250, -645).
        const engine::Vector2 to =
            from + engine::Vector2(smash ? kFocusShiftIn : -kFocusShiftIn, -kFocusShiftDown);
        // The hint fades from its present alpha, so an interrupted fade does not jump: from 0.4,
        // halfway gives 0.7.
        const float hintFrom = hint ? hint->alpha : 0;
        focusTween_ = engine::tween::DOValue(
            0, 1, kFocusDuration, [pause, close, active, other, hint, hintFrom, from, to, still](float v) {
                if (auto* g = pause.Get()) g->alpha = 1 - v;
                if (auto* g = close.Get()) g->alpha = v;
                if (auto* g = hint.Get()) g->alpha = Towards(hintFrom, 1, v);
                if (auto* g = active.Get()) {
                    g->alpha = 1;
                    // Halfway, m is 0.5 and the scale 1 + 0.3 * 0.5 = 1.15. Under reduced motion m
                    // is 1 from the first step, giving the full 1.3 at once.
                    const float m = still ? 1 : v;
                    const float s = 1 + (kFocusScale - 1) * m;
                    g->transform()->SetLocalScale({s, s, 1});
                    g->transform()->SetAnchoredPosition(from + (to - from) * m);
                }
                if (auto* g = other.Get()) g->alpha = 1 - v;
            });
    } else {
        // Each booster moves from wherever it is back to rest.
        struct Start {
            engine::Ref<engine::CanvasGroup> group;
            float alpha;
            float scale;
            engine::Vector2 position, rest;
        };
        std::vector<Start> starts;
        // Both boosters are restored, since a focus moves one and fades the other.
        const std::pair<engine::Ref<engine::CanvasGroup>, engine::Vector2> boosters[] = {
            {smashGroup, smashRest_}, {swapGroup, swapRest_}};
        for (const auto& [g, rest] : boosters)
            if (auto* group = g.Get()) {
                // Undoes the inert state that focusing gave the other booster, before the fade
                // back has finished.
                group->interactable = true;
                // The x scale can stand for the whole, because the tween writes x and y alike.
                starts.push_back({g, group->alpha, group->transform()->localScale().x,
                                  group->transform()->anchoredPosition(), rest});
            }
        const float hintFrom = hint ? hint->alpha : 0;
        focusTween_ = engine::tween::DOValue(
            0, 1, kFocusDuration, [pause, close, hint, hintFrom, starts, still](float v) {
                if (auto* g = pause.Get()) g->alpha = v;
                if (auto* g = close.Get()) g->alpha = 1 - v;
                if (auto* g = hint.Get()) g->alpha = Towards(hintFrom, 0, v);
                for (const Start& s : starts)
                    if (auto* g = s.group.Get()) {
                        g->alpha = Towards(s.alpha, 1, v);
                        const float m = still ? 1 : v;
                        const float scale = Towards(s.scale, 1, m);
                        g->transform()->SetLocalScale({scale, scale, 1});
                        g->transform()->SetAnchoredPosition(s.position + (s.rest - s.position) * m);
                    }
            });
    }
    focusTween_.SetTarget(this);
}

}  // namespace twofold
