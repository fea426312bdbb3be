// Value animations, the loading panel, the waiting spinner and the coin burst.
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "ui/animation/ui_animation_fade.h"
#include "ui/animation/ui_animation_scale.h"
#include "ui/frames/screen_layer.h"
#include "ui/loading/ui_coin_fx.h"
#include "ui/loading/ui_loading.h"
#include "ui/loading/ui_waiting.h"
#include "ui/ui_test_fixture.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace ui_test {
namespace {

using AnimationsTest = UITest;

TEST_F(AnimationsTest, CanvasGroupFadeRestartsFromItsStartButAnImageFadeContinues) {
    auto* go = engine::GameObject::CreateUI("fade", canvas->transform());
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* image = go->AddComponent<engine::Image>();
    auto* g = go->AddComponent<UIAnimationFade>();
    // The type keeps its default here, and the checks on group->alpha show that this default
    // drives the CanvasGroup; the second component has to ask for Image.
    g->_startValue = 0, g->_targetValue = 1, g->_duration = 1;
    auto* i = go->AddComponent<UIAnimationFade>();
    i->type = UIAnimationFade::FadeObject::Image;
    i->_useInitValue = true;
    i->_startValue = 0, i->_targetValue = 1, i->_duration = 1;
    g->DoInit();
    i->DoInit();
    EXPECT_EQ(image->color.a, 0);
    g->DoAnimation(false);
    i->DoAnimation(false);
    // Half of the 1 s duration. Only a lower bound is checked below, so the shape of the curve is
    // not pinned.
    RunFor(0.5);
    const float groupHalf = group->alpha, imageHalf = image->color.a;
    EXPECT_GT(groupHalf, 0.3f);
    g->DoAnimation(false);
    EXPECT_EQ(group->alpha, 0);  // back to its start
    // The first image fade still has half its time to run. Ending it here leaves the alpha at
    // imageHalf, so the second DoAnimation has to start from there and not from _startValue, which
    // is 0.
    engine::tween::Kill(image);
    i->DoAnimation(false);
    EXPECT_EQ(image->color.a, imageHalf);  // from where it is
    EXPECT_EQ(image->color.r, 1);
    RunFor(1.1);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(image->color.a, 1);
}

TEST_F(AnimationsTest, FadesAndScalesIgnoreTheTimeScale) {
    auto* go = engine::GameObject::CreateUI("w", canvas->transform());
    go->AddComponent<engine::CanvasGroup>();
    auto* fade = go->AddComponent<UIAnimationFade>();
    fade->_startValue = 0, fade->_targetValue = 1, fade->_duration = 0.5f;
    auto* scale = go->AddComponent<UIAnimationScale>();
    scale->_startValue = engine::Vector3(0, 0, 1), scale->_targetValue = engine::Vector3::One(),
    scale->_duration = 0.5f;
    for (IUIAnimation* a : std::vector<IUIAnimation*>{fade, scale}) a->DoInit();
    Step();
    engine::Time::SetTimeScale(0);
    for (IUIAnimation* a : std::vector<IUIAnimation*>{fade, scale}) a->DoAnimation(false);
    // 0.6 s of frames covers the 0.5 s durations only if the tweens count unscaled time; on scaled
    // time both values would stay at their start.
    RunFor(0.6);
    EXPECT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-4);
    // The time scale is shared state, so it is put back. The checks above are EXPECTs, which go on
    // after a failure, so this line is reached either way.
    engine::Time::SetTimeScale(1);
}

TEST_F(AnimationsTest, LoadingPanelShowsItsProgressWithTwoDigits) {
    auto* screen = BuildLoadingScreen(canvas->transform());
    auto* panel = screen->GetComponent<UILoading>();
    struct Case {
        float process;
        const char* text;
    };
    // Two digits are the least width, not a fixed one: 0.05 is padded to 05, while 1.0 takes
    // three.
    for (const Case& c :
         {Case{0.25f, "25 %"}, Case{0.05f, "05 %"}, Case{1.0f, "100 %"}, Case{0.0f, "00 %"}}) {
        panel->set_process(c.process);
        EXPECT_EQ(panel->textPercent->text, c.text);
        EXPECT_EQ(panel->fill->fillAmount, c.process);
    }
}

TEST_F(AnimationsTest, WaitingOverlayLendsTheLoadingScreenWithoutTouchingProgress) {
    UIManager* m = BuildScreenLayer(canvas);
    Step();
    auto* panel = m->FindUIObject(UIName::Loading)->GetComponent<UILoading>();
    // A value to recognise: it is read again once the overlay has come and gone.
    panel->set_process(0.4f);
    ShowWaitingOverlay();
    Settle();
    EXPECT_TRUE(m->FindUIObject(UIName::Loading)->IsVisible());
    EXPECT_TRUE(panel->waitingObject->activeSelf());
    EXPECT_FALSE(panel->processBar->activeSelf());

    // The spinner turns a tenth of a turn per 0.1 s while shown, also with the game paused.
    UIWaiting* spinner = panel->waitingSpinner.Get();
    ASSERT_TRUE(spinner->spinning());
    engine::Time::SetTimeScale(0);
    const float before = spinner->iconRect->localRotation();
    RunFor(1.0);
    // Ten steps of 36 degrees make -360, and 36.5 allows for one step more or fewer. The angle
    // must run on past a full turn: wrapped to one turn, the difference would be near 0.
    EXPECT_NEAR(spinner->iconRect->localRotation() - before, -360, 36.5);
    engine::Time::SetTimeScale(1);

    HideWaitingOverlay();
    Settle();
    EXPECT_FALSE(m->FindUIObject(UIName::Loading)->IsVisible());
    EXPECT_EQ(panel->process(), 0.4f);
    panel->ShowProcess();
    EXPECT_FALSE(spinner->spinning());
    const float paused = spinner->iconRect->localRotation();
    RunFor(0.5);
    EXPECT_EQ(spinner->iconRect->localRotation(), paused);
}

TEST_F(AnimationsTest, TheLastCoinBurstCreatedIsTheOneEmitUses) {
    auto* first = BuildCoinBurst(canvas->transform())->GetComponent<CoinBurst>();
    auto* second = BuildCoinBurst(canvas->transform())->GetComponent<CoinBurst>();
    // Emit is static and names no burst, so the one built last must have taken the place of the
    // first.
    UICoinFx::Emit(10);
    EXPECT_EQ(first->liveCoins(), 0);
    EXPECT_EQ(second->liveCoins(), 10);
    RunFor(1.5);
    EXPECT_EQ(second->liveCoins(), 0);  // each coin ends itself
}

}  // namespace
}  // namespace ui_test
