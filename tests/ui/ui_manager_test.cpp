// The screen manager's stacking rules, with the order in which hides complete before a show.
#include <algorithm>

#include "ui/ui_test_fixture.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace ui_test {
namespace {

class UIManagerTest : public UITest {
  protected:
    UIObject *s1 = nullptr, *s2 = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *normal = nullptr;
    UIManager* m = nullptr;
    void SetUp() override {
        UITest::SetUp();
        s1 = MakeScreen(UIName::Main, UIType::Scene);
        s2 = MakeScreen(UIName::Gameplay, UIType::Scene);
        a = MakeScreen(UIName::Setting, UIType::Popup);
        b = MakeScreen(UIName::Shop, UIType::Popup);
        c = MakeScreen(UIName::Rate, UIType::Popup);
        normal = MakeScreen(UIName::Loading, UIType::Normal);
        m = MakeManager({s1, s2, a, b, c, normal});
        Step();
    }
    // Main, then Setting over it, then Shop over Setting; the log starts empty.
    void StackTwoPopups() {
        UIManager::Show(UIName::Main);
        Settle();
        UIManager::Show(UIName::Setting);
        Settle();
        UIManager::Show(UIName::Shop);
        Settle();
        log.clear();
    }
};

TEST_F(UIManagerTest, CreationInitialisesLiveScreensHidden) {
    for (UIObject* s : {s1, s2, a, b, normal}) {
        EXPECT_EQ(s->State(), UIState::Init);
        EXPECT_FALSE(s->gameObject()->activeSelf());
    }
    EXPECT_TRUE(m->Popups.empty());
}

TEST_F(UIManagerTest, SceneOverTwoPopupsHidesTheVisibleOnesOneAfterTheOtherThenShows) {
    StackTwoPopups();
    ASSERT_EQ(Stack(m), (Log{"Main", "Setting", "Shop"}));
    UIManager::Show(UIName::Gameplay, Note("done"));
    // Shop's hide runs first; Main's starts when Shop's completes, Gameplay's when Main's does
    // (a hide's callback runs just before its completion event).
    EXPECT_EQ(log, (Log{"hide Shop"}));
    RunFor(0.21);
    EXPECT_EQ(log, (Log{"hide Shop", "hide Main", "hidden Shop"}));
    Settle();
    EXPECT_EQ(log, (Log{"hide Shop", "hide Main", "hidden Shop", "show Gameplay", "hidden Main", "done",
                        "shown Gameplay"}));
    EXPECT_EQ(Stack(m), (Log{"Gameplay"}));
    EXPECT_EQ(a->State(), UIState::HideComplete);  // removed without a second hide
}

// Regression: a popup asked for while a Scene was still replacing the previous one (the game asks
// for the start popup 0.1 s after asking for the game screen) ended up under the new Scene.
TEST_F(UIManagerTest, PopupAskedForDuringASceneChangeOpensOverTheNewScene) {
    UIManager::Show(UIName::Main);
    Settle();
    UIManager::Show(UIName::Gameplay);  // Main is still hiding
    RunFor(0.1);
    UIManager::Show(UIName::Setting);
    Settle();
    EXPECT_EQ(Stack(m), (Log{"Gameplay", "Setting"}));
    EXPECT_TRUE(s2->IsVisible());
    EXPECT_TRUE(a->IsVisible());
}

TEST_F(UIManagerTest, ShowingTheVisibleTopSceneChangesNothing) {
    UIManager::Show(UIName::Main);
    Settle();
    log.clear();
    UIManager::Show(UIName::Main, Note("done"));
    Settle();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Stack(m), (Log{"Main"}));
}

TEST_F(UIManagerTest, PopupOverPopupWaitsForTheHideAndClosingItShowsTheCoveredOneAgain) {
    UIManager::Show(UIName::Main);
    UIManager::Show(UIName::Setting);
    Settle();
    log.clear();
    UIManager::Show(UIName::Shop);
    EXPECT_EQ(log, (Log{"hide Setting"}));
    Settle();
    EXPECT_EQ(log, (Log{"hide Setting", "show Shop", "hidden Setting", "shown Shop"}));
    EXPECT_EQ(Stack(m), (Log{"Main", "Setting", "Shop"}));  // the covered popup stays, hidden
    EXPECT_TRUE(s1->IsVisible());                           // a Scene under a popup stays visible

    log.clear();
    UIManager::Hide(UIName::Shop, Note("closed"));
    Settle();
    EXPECT_EQ(log, (Log{"hide Shop", "closed", "show Setting", "hidden Shop", "shown Setting"}));
    EXPECT_EQ(Stack(m), (Log{"Main", "Setting"}));
}

// A third popup asked for while the top one is still hiding for the second: none is lost, and the
// newest ends on top with the others hidden under it.
TEST_F(UIManagerTest, PopupAskedForWhileTheTopIsStillHidingIsShownAfterIt) {
    UIManager::Show(UIName::Main);
    UIManager::Show(UIName::Setting);
    Settle();
    UIManager::Show(UIName::Shop);
    UIManager::Show(UIName::Rate);
    Settle();
    EXPECT_EQ(Stack(m), (Log{"Main", "Setting", "Shop", "Rate"}));
    EXPECT_TRUE(c->IsVisible());
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
}

TEST_F(UIManagerTest, ShowingAStackedPopupAgainRemovesWhatIsAboveAndIsNotPushedTwice) {
    StackTwoPopups();
    UIManager::Show(UIName::Setting, Note("done"));
    Settle();
    EXPECT_EQ(log, (Log{"hide Shop", "show Setting", "hidden Shop", "done", "shown Setting"}));
    EXPECT_EQ(Stack(m), (Log{"Main", "Setting"}));

    // Already visible on top: nothing more happens.
    log.clear();
    UIManager::Show(UIName::Setting, Note("again"));
    Settle();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Stack(m), (Log{"Main", "Setting"}));
}

TEST_F(UIManagerTest, BackClosesABackablePopupAndLeavesScenesAndOtherPopups) {
    UIManager::Show(UIName::Main);
    Settle();
    UIManager::Back();
    Settle();
    EXPECT_EQ(Stack(m), (Log{"Main"}));
    EXPECT_TRUE(s1->IsVisible());

    UIManager::Show(UIName::Setting);
    Settle();
    UIManager::Back();
    Settle();
    EXPECT_EQ(Stack(m), (Log{"Main"}));
    EXPECT_EQ(a->State(), UIState::HideComplete);

    a->backable = false;
    UIManager::Show(UIName::Setting);
    Settle();
    UIManager::Back();
    Settle();
    EXPECT_EQ(Stack(m), (Log{"Main", "Setting"}));
}

TEST_F(UIManagerTest, UnknownNamesLog404AndDoNothing) {
    EXPECT_EQ(UIManager::Show(UIName::Pause, Note("never")), nullptr);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "404: UIPause"), warnings.end());
    UIManager::Hide(UIName::Pause, Note("never"));
    // A destroyed registry entry reads as unknown too.
    engine::Destroy(b->gameObject());
    Step();
    EXPECT_EQ(UIManager::Show(UIName::Shop), nullptr);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "404: UIShop"), warnings.end());
    Settle();
    EXPECT_TRUE(std::find(log.begin(), log.end(), "never") == log.end());
    EXPECT_TRUE(m->Popups.empty());
}

TEST_F(UIManagerTest, HideRequestsThatDoNothingDropTheirCallbacks) {
    UIManager::Show(UIName::Main);
    Settle();
    log.clear();
    UIManager::Hide(UIName::Setting, Note("popup not stacked"));
    UIManager::Show(UIName::Loading);
    Settle();
    UIManager::Hide(UIName::Loading, Note("normal"));
    Settle();
    EXPECT_EQ(log, (Log{"show Loading", "shown Loading", "hide Loading", "hidden Loading"}));
}

TEST_F(UIManagerTest, NormalScreensShowSideBySideAndAreHiddenByName) {
    UIManager::Show(UIName::Main);
    UIManager::Show(UIName::Loading);
    Settle();
    EXPECT_TRUE(normal->IsVisible());
    EXPECT_TRUE(s1->IsVisible());
    EXPECT_EQ(m->ShownNormalScreens().size(), 1u);
    UIManager::Hide(UIName::Loading);
    Settle();
    EXPECT_FALSE(normal->IsVisible());
    EXPECT_TRUE(m->NormalUIObjects.empty());
}

TEST_F(UIManagerTest, HideAllHidesTheStackAtOnce) {
    StackTwoPopups();
    m->HideAll();
    EXPECT_TRUE(m->Popups.empty());
    EXPECT_EQ(b->State(), UIState::HideComplete);
    EXPECT_EQ(s1->State(), UIState::HideComplete);
    // The timers that a skipped hide still starts must not repeat an earlier completion.
    Settle();
    EXPECT_EQ(std::count(log.begin(), log.end(), "hidden Shop"), 1);
}

TEST_F(UIManagerTest, AScreenDestroyedWhileStackedIsDroppedFromTheTop) {
    StackTwoPopups();
    engine::Destroy(b->gameObject());
    Step();
    UIManager::Back();  // the top is now Setting, hidden under the gone Shop
    Settle();
    EXPECT_EQ(Stack(m), (Log{"Main"}));
}

TEST_F(UIManagerTest, RegisteringANameAgainReplacesTheEarlierScreen) {
    UIObject* replacement = MakeScreen(UIName::Setting, UIType::Popup);
    m->Register(replacement);
    EXPECT_EQ(replacement->State(), UIState::Init);  // registered after creation: initialised now
    Step();
    EXPECT_EQ(m->FindUIObject(UIName::Setting), replacement);
    EXPECT_EQ(std::count_if(m->UIItemsList.begin(), m->UIItemsList.end(),
                            [](const auto& i) { return i.object && i.object->name == UIName::Setting; }),
              1);
}

}  // namespace
}  // namespace ui_test
