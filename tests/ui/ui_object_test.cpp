// The screen object's state sequence, the choice of the animation that carries the completion,
// and the timer animations.
#include "engine/time/time.h"
#include "ui/ui_test_fixture.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace ui_test {
namespace {

// Tests one screen at a time without a manager. The states list is shared by every screen that
// Bare makes, so tests clear it when they want only the changes that follow.
class UIObjectTest : public UITest {
  protected:
    std::vector<UIState> states;
    // Leaves Init to the caller, so timers can be added first and Init can collect them. The
    // listener is attached before that, which is why the Init state itself is recorded too.
    UIObject* Bare(bool showAwake = false) {
        auto* go = engine::GameObject::CreateUI("screen", canvas->transform());
        auto* s = go->AddComponent<UIObject>();
        s->showAwake = showAwake;
        s->OnStateChangeEvent.Add([this](UIState st) { states.push_back(st); });
        return s;
    }
    // Unlike AddTimer in the fixture, this puts the timer on the given object itself and creates
    // it even for zero seconds, which the test of the leading animation needs.
    static UIAnimationBase* Timer(engine::GameObject* go, UIState state, float seconds) {
        auto* t = go->AddComponent<UIAnimationBase>();
        t->_duration = seconds;
        t->_applyState = state;
        return t;
    }
};

TEST_F(UIObjectTest, ShowWithoutAnimationCompletesWithinTheCallCallbackBetweenTheStates) {
    UIObject* s = Bare();
    s->Init();
    states.clear();
    // A second listener writes into the same log as the callback, because the states list alone
    // could not show that the callback falls between Show and ShowComplete.
    s->OnStateChangeEvent.Add([this](UIState st) { log.push_back(std::string(UIStateName(st))); });
    s->Show(false, [this] { log.push_back("cb"); });
    EXPECT_EQ(states, (std::vector<UIState>{UIState::Show, UIState::ShowComplete}));
    EXPECT_EQ(log, (Log{"Show", "cb", "ShowComplete"}));
    EXPECT_TRUE(s->gameObject()->activeSelf());

    s->Hide(false);
    EXPECT_EQ(s->State(), UIState::HideComplete);
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(UIObjectTest, TheLongestTimerCarriesTheCompletionAndTheFirstOfEqualOnesLeads) {
    UIObject* s = Bare();
    auto* child = engine::GameObject::Create("timers", s->transform());
    auto* shortOne = Timer(child, UIState::Show, 0.3f);
    auto* longOne = Timer(child, UIState::Show, 0.5f);
    auto* tie = Timer(child, UIState::Show, 0.5f);
    Timer(child, UIState::Hide, 0.0f);  // never leads
    s->Init();
    // Of 0.3, 0.5 and 0.5 seconds the first 0.5 leads, so a later timer takes over only when it is
    // strictly longer. The only hide timer lasts 0 seconds, so there is no leader for Hide.
    EXPECT_EQ(s->LeadingAnimation(UIState::Show), longOne);
    EXPECT_EQ(s->LeadingAnimation(UIState::Hide), nullptr);
    (void)tie;

    bool done = false;
    s->Show(false, [&] { done = true; });
    // 0.4 s lies past the short timer's 0.3 and before the leader's 0.5; the further 0.15 brings
    // the total to 0.55 and past the leader.
    RunFor(0.4);
    EXPECT_FALSE(done);
    EXPECT_EQ(s->State(), UIState::Show);
    EXPECT_FALSE(shortOne->_onDone);  // the short one fired with nothing set
    RunFor(0.15);
    EXPECT_TRUE(done);
    EXPECT_EQ(s->State(), UIState::ShowComplete);

    // No hide animation with a positive duration: the hide completes at once.
    s->Hide(false);
    EXPECT_EQ(s->State(), UIState::HideComplete);
}

TEST_F(UIObjectTest, ARepeatedRequestIsDroppedWithItsCallback) {
    UIObject* s = Bare();
    Timer(s->gameObject(), UIState::Hide, 0.2f);
    s->Init();
    s->Show(false);
    int calls = 0;
    s->Hide(false, [&] { ++calls; });
    // Arrives while the first hide is still running. Adding 100 tells the failures apart: 101
    // would mean both callbacks ran, 100 only the second.
    s->Hide(false, [&] { calls += 100; });
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s->State(), UIState::HideComplete);
}

TEST_F(UIObjectTest, ATimerOnTheScreensOwnObjectCompletesOnce) {
    UIObject* s = Bare();
    Timer(s->gameObject(), UIState::Show, 0.2f);
    s->Init();
    // The search for animations must find a timer on the screen's own object, not just on its
    // children, and must list it once.
    EXPECT_EQ(s->animations.size(), 1u);
    int calls = 0, shown = 0;
    s->OnShowCompleted.Add([&] { ++shown; });
    s->Show(false, [&] { ++calls; });
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(UIObjectTest, InitTwiceOnlyActivatesAndShowAwakeEndsInInitVisible) {
    UIObject* s = Bare();
    s->Init();
    s->Init();
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_EQ(states, (std::vector<UIState>{UIState::Init}));

    states.clear();
    UIObject* awake = Bare(/*showAwake=*/true);
    awake->Init();
    // With showAwake the show runs to its end inside Init, and Init is written last. The screen is
    // thus visible while its state reads Init, not ShowComplete.
    EXPECT_EQ(states, (std::vector<UIState>{UIState::Show, UIState::ShowComplete, UIState::Init}));
    EXPECT_TRUE(awake->gameObject()->activeSelf());
    states.clear();
    awake->Show(false);  // a later show runs in full
    EXPECT_EQ(states, (std::vector<UIState>{UIState::Show, UIState::ShowComplete}));
}

TEST_F(UIObjectTest, AssigningTheSameStateAgainTellsNobody) {
    // Exposes SetState so a state can be assigned directly, and records through the virtual hook
    // instead of the event.
    struct Probe : UIObject {
        std::vector<UIState> seen;
        void OnStateChange(UIState s) override { seen.push_back(s); }
        void Force(UIState s) { SetState(s); }
    };
    auto* p = engine::GameObject::CreateUI("probe", canvas->transform())->AddComponent<Probe>();
    p->Force(UIState::Doing);
    p->Force(UIState::Doing);
    EXPECT_EQ(p->seen, (std::vector<UIState>{UIState::Doing}));
    EXPECT_EQ(p->LastState(), UIState::Doing);
}

TEST_F(UIObjectTest, TimersRunInUnscaledTimeAndWaitEvenWhenSkipped) {
    auto* go = engine::GameObject::Create("t");
    auto* t = Timer(go, UIState::Show, 0.5f);
    int fired = 0;
    t->_onDone = [&] { ++fired; };
    Step();
    engine::Time::SetTimeScale(0);
    // With the time scale at 0 a timer on scaled time would never fire. This one is still waiting
    // at 0.45 s and has fired by 0.55 s, so the skip flag does not shorten its 0.5 s either.
    t->DoAnimation(/*skipDuration=*/true);
    RunFor(0.45);
    EXPECT_EQ(fired, 0);
    RunFor(0.1);
    EXPECT_EQ(fired, 1);
    // The scale is set through a static call, not on this test's objects, so it is put back. A
    // failed EXPECT does not return early, so this line is still reached.
    engine::Time::SetTimeScale(1);
}

TEST_F(UIObjectTest, ShowDuringHideStartsAtOnceAndTheEarlierCompletionStillRuns) {
    UIObject* s = Bare();
    auto* child = engine::GameObject::Create("timers", s->transform());
    Timer(child, UIState::Show, 0.2f);
    Timer(child, UIState::Hide, 0.2f);
    s->Init();
    s->Show(false);
    Settle();
    Log order;
    s->Hide(false, [&] { order.push_back("hid"); });
    RunFor(0.1);
    // The hide's 0.2 s timer has 0.1 s left here, so its callback comes at about 0.2 s and the
    // show's at about 0.3 s, counted from the hide.
    s->Show(false, [&] { order.push_back("showed"); });
    EXPECT_EQ(s->State(), UIState::Show);
    Settle();
    // Both callers are told; the hide that was overtaken does not deactivate the shown screen.
    EXPECT_EQ(order, (Log{"hid", "showed"}));
    EXPECT_EQ(s->State(), UIState::ShowComplete);
    EXPECT_TRUE(s->gameObject()->activeSelf());
}

}  // namespace
}  // namespace ui_test
