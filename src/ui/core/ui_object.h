#pragma once
// The component that makes a game object a screen: its identifier and stacking kind, a small state
// machine of visibility, the timer animations that decide when a show or hide has completed, and
// the events other components of the screen hook into.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/delegate/delegate.h"
#include "ui/animation/ui_animation_interface.h"
#include "ui/types/ui_name.h"
#include "ui/types/ui_types.h"

namespace twofold {

namespace Kelvor::UI {

class UIAnimationBase;

class UIObject : public engine::Component {
  public:
    using UIName = Kelvor::UI::UIName;
    using OnUIStateChangeDelegate = engine::Delegate<void(UIState)>;

    UIName name = UIName::None;
    UIType type = UIType::Normal;
    engine::Ref<engine::Transform> rectTransform;  // own when empty at Init
    bool backable = true;
    // What Back does while this screen is on top, in place of closing a backable popup (a screen
    // the game waits on that still has a way home).
    std::function<void()> onBack;
    bool available = true;  // false: the registry entry is a model that the manager copies
    bool showAwake = false;

    engine::ListenerList<> OnShow, OnShowCompleted, OnHide, OnHideCompleted;
    // Timer animations of this screen, found at Init; one destroyed since is skipped.
    std::vector<engine::Ref<UIAnimationBase>> animations;
    engine::ListenerList<UIState> OnStateChangeEvent;

    UIState State() const { return _State; }
    UIState LastState() const { return _LastState; }
    void SetLastState(UIState s) { _LastState = s; }
    bool isInit() const { return _State != UIState::None; }
    // Shown or showing.
    bool IsVisible() const { return _State == UIState::Show || _State == UIState::ShowComplete; }

    void Awake() override;
    virtual void Init();
    virtual void Show(bool skipAnimation, Action OnDone = {});
    virtual void Hide(bool skipAnimation, Action OnDone = {});
    // Runs `action` once the hide in progress has completed, or at once when none is: a second
    // Hide would drop its callback.
    void WhenHidden(Action action);

    // The animation that carries the completion for `state`: the first of the longest positive
    // durations; null when none runs longer than 0.
    IUIAnimation* LeadingAnimation(UIState state) const;

  protected:
    virtual void OnStateChange(UIState /*state*/) {}
    void SetState(UIState state);

  private:
    // Show and Hide: start the animations of `state` and complete it once the leading one is over.
    void Transition(UIState state, bool skipAnimation, Action OnDone);
    void ShowComplete();
    void HideComplete();
    void RunAll(UIState state, bool skipDuration);

    UIState _LastState = UIState::None;
    UIState _State = UIState::None;
    std::vector<Action> hideWaiters_;  // WhenHidden actions waiting for the hide in progress
};

}  // namespace Kelvor::UI

}  // namespace twofold
