#include "ui/core/ui_object.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "ui/animation/ui_animation_base.h"

namespace twofold {

namespace Kelvor::UI {

namespace {
// A completion that runs at most once, however many timers end up calling it.
Action Once(Action action) {
    auto pending = std::make_shared<Action>(std::move(action));
    return [pending] {
        if (!*pending) return;
        Action run = std::move(*pending);
        *pending = nullptr;
        run();
    };
}
}  // namespace

void UIObject::Awake() {
    SetState(UIState::None);
    _LastState = UIState::None;
}

void UIObject::SetState(UIState state) {
    const UIState previous = _State;
    _LastState = previous;
    _State = state;
    if (state == previous) return;
    OnStateChange(state);
    OnStateChangeEvent.Invoke(state);
}

void UIObject::Init() {
    gameObject()->SetActive(true);
    if (_State != UIState::None) return;
    if (!rectTransform) rectTransform = transform();

    animations.clear();
    auto add = [this](UIAnimationBase* a) {
        // Each timer once: a timer on the screen's own object is also part of its subtree, and
        // driving it twice would complete the screen twice.
        for (const auto& known : animations)
            if (known.Get() == a) return;
        animations.emplace_back(a);
    };
    for (auto* a : gameObject()->GetComponents<UIAnimationBase>()) add(a);
    if (auto* rt = rectTransform.Get())
        for (auto* a : rt->gameObject()->GetComponentsInChildren<UIAnimationBase>(false)) add(a);
    for (const auto& a : animations) a->DoInit();

    if (showAwake)
        Show(true, {});
    else
        gameObject()->SetActive(false);
    SetState(UIState::Init);
}

IUIAnimation* UIObject::LeadingAnimation(UIState state) const {
    IUIAnimation* leading = nullptr;
    float longest = 0;
    for (const auto& ref : animations) {
        UIAnimationBase* a = ref.Get();
        if (!a || a->applyState() != state) continue;
        if (a->duration() > longest) {
            longest = a->duration();
            leading = a;
        }
    }
    return leading;
}

void UIObject::RunAll(UIState state, bool skipDuration) {
    // A copy: an animation's start may not change the list, but a listener might re-Init.
    const auto list = animations;
    for (const auto& ref : list)
        if (UIAnimationBase* a = ref.Get(); a && a->applyState() == state) a->DoAnimation(skipDuration);
}

void UIObject::Show(bool skipAnimation, Action OnDone) {
    Transition(UIState::Show, skipAnimation, std::move(OnDone));
}

void UIObject::Hide(bool skipAnimation, Action OnDone) {
    Transition(UIState::Hide, skipAnimation, std::move(OnDone));
}

void UIObject::Transition(UIState state, bool skipAnimation, Action OnDone) {
    if (_State == state) return;  // dropped with its callback (see WhenHidden)
    const bool showing = state == UIState::Show;
    // A hide leaves the object as it is: an inactive screen stays inactive.
    if (showing) gameObject()->SetActive(true);
    SetState(state);
    (showing ? OnShow : OnHide).Invoke();
    void (UIObject::*complete)() = showing ? &UIObject::ShowComplete : &UIObject::HideComplete;
    if (!skipAnimation) {
        if (IUIAnimation* leading = LeadingAnimation(state)) {
            RunAll(state, false);
            engine::Ref<UIObject> self(this);
            leading->set_onDone(Once([self, OnDone, state, complete] {
                if (OnDone) OnDone();
                // A request for the other state that began meanwhile owns the state now; completing
                // this one would undo it (or deactivate a screen that is being shown).
                if (auto* s = self.Get(); s && s->_State == state) (s->*complete)();
            }));
            return;
        }
    }
    RunAll(state, true);
    if (OnDone) OnDone();
    (this->*complete)();
}

void UIObject::WhenHidden(Action action) {
    if (!action) return;
    if (_State == UIState::Hide)
        hideWaiters_.push_back(std::move(action));
    else
        action();
}

void UIObject::ShowComplete() {
    SetState(UIState::ShowComplete);
    OnShowCompleted.Invoke();
}

void UIObject::HideComplete() {
    SetState(UIState::HideComplete);
    OnHideCompleted.Invoke();
    // A listener may show this screen again (a dialog's action opening the next dialog); it stays.
    if (_State == UIState::HideComplete) gameObject()->SetActive(false);
    std::vector<Action> waiting;
    waiting.swap(hideWaiters_);
    for (Action& next : waiting) next();
}

}  // namespace Kelvor::UI

}  // namespace twofold
