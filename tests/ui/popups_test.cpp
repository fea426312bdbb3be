// The manager's popup operations on the game's real screen layer: dialog, toasts, combo toasts,
// the video offer, and the screens view the state dump reads.
#include <thread>

#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "locale/message.h"
#include "ui/frames/screen_layer.h"
#include "ui/manager/screens_view.h"
#include "ui/popups/ui_combo_toast.h"
#include "ui/popups/ui_toast.h"
#include "ui/popups/ui_video_reward.h"
#include "ui/popups/ui_yes_no_popup.h"
#include "ui/ui_test_fixture.h"
#include "ui/widgets/ui_theme.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace ui_test {
namespace {

// Runs against the registry that BuildScreenLayer makes, so the tests meet the real screens,
// buttons and names. Popups are opened through UIManager's static calls and checked in two ways:
// on the components themselves and through ScreensView.
class PopupsTest : public UITest {
  protected:
    UIManager* m = nullptr;
    void SetUp() override {
        // The base SetUp has to come first: the screen layer is built on its canvas.
        UITest::SetUp();
        m = BuildScreenLayer(canvas);
        Step();
    }
    // What the scenario runner does for "press NAME": the first active button of that name.
    bool Press(std::string_view name) {
        engine::Button* found = nullptr;
        canvas->gameObject()->VisitSubtree(false, [&](const engine::GameObject* go) {
            if (!found && go->name() == name) found = go->GetComponent<engine::Button>();
            // Returning false ends the walk. An object of the right name but without a Button
            // leaves "found" null, so the search goes on past it.
            return found == nullptr;
        });
        // False means either that no such button was found or that the button refused the press;
        // the tests use both.
        return found && found->Press();
    }
    std::vector<UIToast*> Toasts() {
        std::vector<UIToast*> out;
        // A toast still in state Init has not been shown, and one queued for destruction is
        // already on its way out, so neither counts.
        for (auto* t : scene.FindObjectsOfType<UIToast>())
            if (!t->gameObject()->isDestroyQueued() && t->State() != UIState::Init) out.push_back(t);
        return out;
    }
};

TEST_F(PopupsTest, EveryScreenOfTheGameHasARegistryEntry) {
    for (int32_t i = 0; i < kUINameCount; ++i) {
        const auto name = static_cast<UIName>(i);
        // These two values are not single screens. Any other value below kUINameCount without a
        // registry entry fails here, so a new screen name has to come with its screen.
        if (name == UIName::None || name == UIName::All) continue;
        EXPECT_NE(m->FindUIObject(name), nullptr) << UINameText(name);
    }
    EXPECT_EQ(m->FindUIObject(UIName::Toast)->type, UIType::Float);
    EXPECT_EQ(m->FindUIObject(UIName::ComboToast)->type, UIType::Float);
    EXPECT_FALSE(m->FindUIObject(UIName::VideoReward)->available);
    EXPECT_EQ(m->FindUIObject(UIName::Main)->type, UIType::Scene);
    EXPECT_EQ(m->FindUIObject(UIName::Gameplay)->type, UIType::Scene);
    // The comparison relies on the order of UIType's values: Popup or anything after it passes.
    for (UIName waited :
         {UIName::Pause, UIName::StartBlock, UIName::NextBlock, UIName::NewQueueBlock, UIName::WaitGameOver})
        EXPECT_GE(m->FindUIObject(waited)->type, UIType::Popup) << UINameText(waited);
    EXPECT_EQ(m->FindUIObject(UIName::Pause)->gameObject()->name(), "UIPopup-Pause");
}

TEST_F(PopupsTest, DialogWithOnlyYesRunsItsActionOnlyAfterTheHide) {
    UIManager::Show(UIName::Main);
    Settle();
    int yes = 0;
    // The null last argument means that there is no "no" action, and the dialog hides that button
    // instead of showing one that does nothing.
    UIManager::ShowDialog(
        locale::Untranslated("Quit game?"), locale::Untranslated("Your board is saved."), [&] { ++yes; },
        nullptr);
    Settle();
    auto* dialog = m->FindUIObject(UIName::YesNo)->GetComponent<UIYesNoPopup>();
    EXPECT_TRUE(dialog->yesButton->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->noButton->gameObject()->activeSelf());
    EXPECT_EQ(dialog->titleText->text, "Quit game?");  // the caller's text, as given

    ASSERT_TRUE(Press("yesButton"));
    EXPECT_EQ(yes, 0);                 // hiding
    EXPECT_FALSE(Press("yesButton"));  // no second choice while the dialog leaves
    // Still inside the hide animation, so the action has to be waiting for its end and not just
    // for the next frame.
    RunFor(0.1);
    EXPECT_EQ(yes, 0);
    Settle();
    EXPECT_EQ(yes, 1);

    // A later dialog dismissed without a button runs nothing.
    int no = 0;
    UIManager::ShowDialog(
        locale::Untranslated("Again"), locale::Untranslated(""), [&] { ++yes; }, [&] { ++no; });
    Settle();
    // Back closes the dialog without a choice. Yes staying at 1 shows two things: the new action
    // did not run, and the first dialog's action was not run again.
    UIManager::Back();
    Settle();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
}

TEST_F(PopupsTest, ADialogsActionMayOpenTheNextDialog) {
    UIManager::Show(UIName::Main);
    Settle();
    int second = 0;
    UIManager::ShowDialog(
        locale::Untranslated("First"), locale::Untranslated(""),
        [&] {
            // This runs when the first dialog's hide has ended, and it shows the same registry
            // object again. The end of the first hide must therefore neither close the second
            // dialog nor clear its texts and actions.
            UIManager::ShowDialog(
                locale::Untranslated("Second"), locale::Untranslated(""), [&] { ++second; }, nullptr);
        },
        nullptr);
    Settle();
    ASSERT_TRUE(Press("yesButton"));
    Settle();
    UIObject* dialog = m->FindUIObject(UIName::YesNo);
    EXPECT_TRUE(dialog->gameObject()->activeInHierarchy());
    // Both states mean that the dialog is open, with its show animation running or finished.
    EXPECT_TRUE(dialog->State() == UIState::Show || dialog->State() == UIState::ShowComplete);
    EXPECT_EQ(dialog->GetComponent<UIYesNoPopup>()->titleText->text, "Second");
    // The second press has to reach the second dialog's action, so the callbacks must have been
    // replaced together with the texts.
    ASSERT_TRUE(Press("yesButton"));
    Settle();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(dialog->gameObject()->activeInHierarchy());
}

TEST_F(PopupsTest, TwoToastsInOneFrameAreIndependentCopiesEachHiddenAfterItsOwnTime) {
    UIManager::ShowToast(locale::Untranslated("first"), ToastType::Success, 1.0f);
    UIManager::ShowToast(locale::Untranslated("second"), ToastType::Error, 2.0f);
    EXPECT_TRUE(Toasts().empty());  // queued for the main thread's next run
    Step();
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_NE(toasts[0], toasts[1]);
    // The slot is the row a toast takes; two toasts alive together need different ones.
    EXPECT_NE(toasts[0]->slot, toasts[1]->slot);  // stacked, not on top of each other
    EXPECT_EQ(toasts[0]->toastText->text, "first");
    EXPECT_EQ(toasts[1]->icon->text, std::string(Theme::kIconError));

    auto view = ScreensView();
    ASSERT_EQ(view["toasts"].size(), 2u);
    EXPECT_EQ(view["toasts"][0]["text"], "first");
    EXPECT_EQ(view["toasts"][1]["type"], "Error");

    // Falls between the two durations of 1 s and 2 s, with half a second for the first toast's
    // hide to finish. The next wait brings the total to 2.5 s and does the same for the second.
    RunFor(1.5);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts()[0]->ShownText(), "second");
    RunFor(1.0);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(ScreensView()["toasts"].empty());
}

// A toast whose hide has completed goes back to its pool: the next toast is the same object,
// shown afresh in the top row for its own time; the earlier toast's timer does not end it.
TEST_F(PopupsTest, AHiddenToastIsReusedForTheNextOne) {
    UIManager::ShowToast(locale::Untranslated("first"), ToastType::Success, 3.0f);
    Step();
    ASSERT_EQ(Toasts().size(), 1u);
    UIToast* first = Toasts()[0];
    first->Hide(false);  // hidden before its time
    // Time for the hide to complete, since only then can the toast be used again.
    RunFor(0.6);
    ASSERT_TRUE(Toasts().empty());

    UIManager::ShowToast(locale::Untranslated("second"), ToastType::Error, 5.0f);
    Step();
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts()[0], first);
    EXPECT_EQ(first->toastText->text, "second");
    EXPECT_EQ(first->icon->text, std::string(Theme::kIconError));
    EXPECT_EQ(first->slot, 0);
    EXPECT_EQ(first->transform()->parent(), m->canvas->transform());
    // The second toast begins about 0.6 s after the first, so this wait ends about 3.6 s after the
    // first was shown. A 3 s timer left over from it would have fired by now, while the second
    // toast still has 2 s to go.
    RunFor(3.0);
    EXPECT_EQ(Toasts().size(), 1u) << "the first toast's 3 s are not the second's";
    // Makes 5.6 s since the second toast was shown: its 5 s and the time for its hide.
    RunFor(2.6);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(PopupsTest, ToastsRunWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    UIManager::ShowToast(locale::Untranslated("paused"), ToastType::Normal, 0.5f);
    Step();
    EXPECT_EQ(Toasts().size(), 1u);
    // Scaled time stands still, so the 0.5 s duration and the hide can only pass on unscaled time.
    RunFor(1.0);
    EXPECT_TRUE(Toasts().empty());
    engine::Time::SetTimeScale(1);
}

TEST_F(PopupsTest, AToastFromAnotherThreadIsShownByTheMainThread) {
    std::thread worker(
        [] { UIManager::ShowToast(locale::Untranslated("from a worker"), ToastType::Warning, 1.0f); });
    // After the join the call has surely returned, so the empty list below shows that the toast is
    // waiting for the main thread and not that the worker is late.
    worker.join();
    EXPECT_TRUE(Toasts().empty());
    Step();
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts()[0]->toastText->text, "from a worker");
    EXPECT_EQ(Toasts()[0]->toastType, ToastType::Warning);
}

TEST_F(PopupsTest, ComboToastsOverlapAndEachDestroysItselfAfterItsMove) {
    auto combos = [&] {
        int n = 0;
        for (auto* c : scene.FindObjectsOfType<UIComboToast>())
            if (!c->gameObject()->isDestroyQueued() && c->gameObject()->activeInHierarchy()) ++n;
        return n;
    };
    UIManager::ShowToastCombo(3, 1.0f);
    RunFor(0.5);
    UIManager::ShowToastCombo(4, 1.0f);
    // Counted without a frame in between: a combo toast is there as soon as the call returns,
    // unlike the queued toasts of ShowToast.
    EXPECT_EQ(combos(), 2);
    // The first toast is now 1.1 s old and gone, the second 0.6 s old. Another 0.5 s brings the
    // second to 1.1 s as well.
    RunFor(0.6);
    EXPECT_EQ(combos(), 1);
    RunFor(0.5);
    EXPECT_EQ(combos(), 0);
}

// The toasts of one chain (one every 0.35 s) must each be readable: on every frame no two visible
// toasts' text boxes overlap, and none climbs more than its places above the first one's start.
TEST_F(PopupsTest, ComboToastsOfAChainNeverCoverEachOther) {
    float startY = 0;
    int overlaps = 0;
    float highest = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        // At 60 frames a second, 21 frames are 0.35 s. Six toasts start, at frames 0 to 105, with
        // counts 2 to 7; the last one's second ends near frame 165, inside the 180 frames watched.
        if (frame % 21 == 0 && frame < 21 * 6) UIManager::ShowToastCombo(2 + frame / 21, 1.0f);
        Step();
        std::vector<std::pair<float, float>> boxes;  // vertical extent of each visible text
        for (auto* c : scene.FindObjectsOfType<UIComboToast>()) {
            if (c->gameObject()->isDestroyQueued() || !c->gameObject()->activeInHierarchy()) continue;
            auto* g = c->GetComponent<engine::CanvasGroup>();
            // A toast that has almost faded out cannot hide another one's text, so it is left out.
            if (g && g->alpha < 0.05f) continue;
            const float y = c->transform()->anchoredPosition().y;
            // On frame 0 the first toast is the only one, so its height becomes the base for
            // "highest".
            if (frame == 0) startY = y;
            // The text's height is taken as its font size times its current scale, so a toast that
            // is scaled up for a moment counts as larger.
            const float half = 0.5f * c->text->fontSize * c->transform()->localScale().y;
            boxes.emplace_back(y - half, y + half);
            highest = std::max(highest, y - startY);
        }
        // Compares each pair once. Boxes that only touch do not count: 0 to 40 and 40 to 80 are
        // fine, 0 to 41 and 40 to 80 overlap.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].first < boxes[j].second && boxes[j].first < boxes[i].second) ++overlaps;
    }
    EXPECT_EQ(overlaps, 0);
    // A toast's own rise is 100, and newer toasts may push it up by at most kMaxOlder places; the
    // last 1 is slack.
    EXPECT_LE(highest, 100 + UIComboToast::kMaxOlder * UIComboToast::kPlaceStep + 1);
}

TEST_F(PopupsTest, ComboToastShowsItsCountAndRises) {
    UIManager::ShowToastCombo(5, 1.0f);
    UIComboToast* c = nullptr;
    for (auto* x : scene.FindObjectsOfType<UIComboToast>())
        if (x->gameObject()->activeInHierarchy()) c = x;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text->text, "COMBO x5");
    EXPECT_EQ(c->transform()->parent(), canvas->transform());
    const float y0 = c->transform()->anchoredPosition().y;
    // Just short of the 1 s duration, because the toast destroys itself when its move ends and "c"
    // is read afterwards. The tolerance of 2 covers the part of the rise still to come.
    RunFor(0.98);
    EXPECT_NEAR(c->transform()->anchoredPosition().y - y0, 100, 2);
}

TEST_F(PopupsTest, EachVideoOfferIsAFreshCopyThatClosesAndDisposesOfItselfOnAccept) {
    UIManager::Show(UIName::Main);
    UIManager::Show(UIName::Shop);
    Settle();
    int accepted = 0;
    UIManager::ShowVideoRewardPopup([&] { ++accepted; }, 50, "");
    Settle();
    auto stack = ScreensView()["stack"];
    EXPECT_EQ(stack, nlohmann::json({"Main", "Shop", "VideoReward"}));
    // Pop(false) returns the top screen and leaves it on the stack: further down, Back still
    // closes the offer after the same call.
    UIObject* offer = m->Pop(false);
    EXPECT_EQ(offer->GetComponent<UIVideoReward>()->rewardText->text, "50");
    ASSERT_TRUE(offer->GetComponent<UIVideoReward>()->descriptionText);
    EXPECT_EQ(offer->GetComponent<UIVideoReward>()->descriptionText->text, "Watch a video to get it free");
    // The Ref turns false when its object is destroyed, which the raw pointer cannot tell; "offer"
    // must not be used after the press.
    engine::Ref<UIObject> offerRef(offer);

    ASSERT_TRUE(Press("button"));
    // The offer's action runs at once on the press, unlike a dialog's, which waits for the hide.
    EXPECT_EQ(accepted, 1);
    Settle();
    EXPECT_FALSE(offerRef);                                   // disposed of
    EXPECT_TRUE(m->FindUIObject(UIName::Shop)->IsVisible());  // the covered popup is back
    EXPECT_EQ(ScreensView()["stack"], nlohmann::json({"Main", "Shop"}));

    // Back on an offer closes that copy (and does not build another one to hide).
    UIManager::ShowVideoRewardPopup([&] { ++accepted; }, 10, "");
    Settle();
    engine::Ref<UIObject> second(m->Pop(false));
    EXPECT_NE(second.Get(), nullptr);
    UIManager::Back();
    Settle();
    EXPECT_FALSE(second);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(ScreensView()["stack"], nlohmann::json({"Main", "Shop"}));
    // The argument true takes in inactive objects, and so the model in the registry. A copy left
    // behind by either offer would make this 2.
    EXPECT_EQ(scene.FindObjectsOfType<UIVideoReward>(true).size(), 1u);  // only the registry's model
}

TEST_F(PopupsTest, ScreensViewShowsStackNormalScreensAndTheDialog) {
    UIManager::Show(UIName::Gameplay);
    UIManager::Show(UIName::Loading);
    UIManager::ShowDialog(
        locale::Untranslated("Continue?"), locale::Untranslated("Use a Smash"), [] {}, [] {});
    Settle();
    auto view = ScreensView();
    // Loading is open at the same time but is listed under "normal", apart from the stack, so Back
    // and the stack order do not involve it here.
    EXPECT_EQ(view["stack"], nlohmann::json({"Gameplay", "YesNo"}));
    EXPECT_EQ(view["normal"], nlohmann::json({"Loading"}));
    EXPECT_EQ(view["dialog"]["title"], "Continue?");
    EXPECT_EQ(view["dialog"]["message"], "Use a Smash");
    ASSERT_TRUE(Press("noButton"));
    Settle();
    // The key itself has to go once the dialog is closed; an entry with empty texts would fail.
    EXPECT_FALSE(ScreensView().contains("dialog"));
}

TEST_F(PopupsTest, PlaceholderPopupsCloseWithTheirCloseButton) {
    UIManager::Show(UIName::Main);
    UIManager::Show(UIName::Setting);
    Settle();
    ASSERT_TRUE(Press("closeButton"));
    Settle();
    EXPECT_EQ(ScreensView()["stack"], nlohmann::json({"Main"}));
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// Uses the plain fixture with a manager that knows one screen, so nothing but the opener can bring
// the shop up.
TEST_F(UITest, ShowPopupButtonOpensItsScreen) {
    UIObject* shop = MakeScreen(UIName::Shop, UIType::Popup);
    MakeManager({shop});
    auto* go = engine::GameObject::CreateUI("shopButton", canvas->transform());
    auto* button = go->AddComponent<engine::Button>();
    {
        engine::Scene::ConstructionScope scope(scene);  // settings are in place before it wakes
        auto* opener = go->AddComponent<UIShowPopupButton>();
        opener->UIName = UIName::Shop;
    }
    // The press goes to the ordinary Button, and the opener on the same object turns it into a
    // show. It has to come after the block above, because the opener wakes when the scope ends.
    ASSERT_TRUE(button->Press());
    Settle();
    EXPECT_TRUE(shop->IsVisible());
}

}  // namespace
}  // namespace ui_test
