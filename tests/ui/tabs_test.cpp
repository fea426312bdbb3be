// The tab view (clicks, swipes with their following and clamping, pages out of view taking no
// taps), the sliding pages, and the bottom bar's selection, widening and gliding highlight.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "engine/input/event_system.h"
#include "ui/tabs/ui_bot_bar.h"
#include "ui/tabs/ui_tab_integrated.h"
#include "ui/tabs/ui_tabs.h"
#include "ui/widgets/ui_row_layout.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace Kelvor::UI;
using engine::Vector2;

// Makes a UI object of a given size under a parent; without a position it sits at its anchor. Both
// fixtures and the sliding pages test build their layouts from it, so sizes written in the tests
// are canvas units.
engine::GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector2 at = {}) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    go->transform()->SetSizeDelta(size);
    go->transform()->SetAnchoredPosition(at);
    return go;
}

// Builds a view 800 wide with three pages on a strip, a tab button for each and a highlight. Tests
// move the strip by pressing a button or by Swipe, let the tween run with RunFor, and compare the
// strip's x with -800 times the page index.
class TabsTest : public engine_test::SceneTest {
  protected:
    static constexpr float kPage = 800;
    engine::Transform* canvas = nullptr;
    UITabs* tabs = nullptr;
    engine::Transform* strip = nullptr;
    std::vector<engine::Button*> buttons;
    // The page indexes reported by OnTabChanged, in order; a settle on the page already reported
    // adds nothing.
    std::vector<int> changed;

    // The step after building lets the tab view set itself up before a test reads page positions
    // or presses a tab.
    void SetUp() override {
        Build();
        Step();
    }
    void Build() {
        engine::Scene::ConstructionScope scope(scene);
        auto* root = engine::GameObject::CreateUI("Canvas");
        root->transform()->SetRootSize(engine::kReferenceCanvasSize);
        root->AddComponent<engine::Canvas>();
        canvas = root->transform();
        auto* view = Rect("view", canvas, {kPage, 1000});
        view->AddComponent<engine::Image>();  // takes the presses that start a swipe
        strip = Rect("strip", view->transform(), {kPage, 1000})->transform();
        tabs = view->AddComponent<UITabs>();
        tabs->tabView = view->transform();
        tabs->tabContents = strip;
        auto* focus = Rect("focus", canvas, {200, 10});
        tabs->tabFocus = focus->transform();
        for (int i = 0; i < 3; ++i) {
            // The pages are made without a position; the first test expects the tab view to have
            // spread them out.
            auto* page = Rect("page", strip, {kPage, 1000});
            tabs->tabItems.emplace_back(page->AddComponent<UITabItem>());
            // Sits in the middle of its page, so on page 0 it lies under the point where drags
            // begin. It must stay the page's first child, as tests fetch it with GetChild(0).
            auto* item = Rect("item", page->transform(), {300, 100});
            item->AddComponent<engine::Image>();
            item->AddComponent<engine::Button>();
            // Puts the tabs at x = -250, 0 and 250, so the highlight has a different place to
            // reach for each.
            auto* tab = Rect("tab", canvas, {200, 100}, {(static_cast<float>(i) - 1) * 250, 700});
            tab->AddComponent<engine::Image>();
            buttons.push_back(tab->AddComponent<engine::Button>());
            tabs->tabButtons.emplace_back(buttons.back());
        }
        tabs->OnTabChanged.Add([this](int i) { changed.push_back(i); });
    }
    void TearDown() override { scene.DestroyAll(); }

    // A swipe of `dx` units from the view's centre, in `steps` moves; returns the strip's x after
    // each move.
    std::vector<float> Swipe(float dx, int steps = 4) {
        engine::PointerEventData e;
        e.pointerId = -1;
        e.position = e.pressPosition = {540, 960};
        // Calls the handlers directly, without the event system, so what is measured is the tab
        // view's own reaction to the drag.
        tabs->OnBeginDrag(e);
        std::vector<float> seen;
        for (int i = 1; i <= steps; ++i) {
            // Each position is counted from the press, not from the move before: -90 in 2 steps
            // gives 495 and then 450.
            e.position = {540 + dx * static_cast<float>(i) / static_cast<float>(steps), 960};
            tabs->OnDrag(e);
            // Read without a frame in between, so this is the place OnDrag itself gave the strip,
            // with no tween mixed in.
            seen.push_back(strip->anchoredPosition().x);
        }
        tabs->OnEndDrag(e);
        return seen;
    }
    float StripX() const { return strip->anchoredPosition().x; }
};

// Pages stand at 0, 800 and 1600, and the strip moves the opposite way to bring one into view:
// page 2 needs -1600.
TEST_F(TabsTest, PagesStandSideBySideAndAClickMovesToItsPage) {
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(tabs->tabItems[i]->transform()->anchoredPosition().x, kPage * i);
    EXPECT_FLOAT_EQ(tabs->tabSize(), kPage);
    buttons[2]->Press();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(StripX(), -2 * kPage);
    EXPECT_EQ(changed, std::vector<int>{2});
    EXPECT_EQ(tabs->activeIndex(), 0) << "a click does not move where swipes start from";
    // The highlight ends under the clicked button.
    EXPECT_EQ(tabs->tabFocus->parent(), buttons[2]->transform());
    // Compared in canvas space with a small tolerance, as the highlight has been moved under
    // another parent.
    EXPECT_NEAR(tabs->tabFocus->position().x, buttons[2]->transform()->position().x, 0.01);
    buttons[2]->Press();
    RunFor(0.5);
    EXPECT_EQ(changed, std::vector<int>{2}) << "the same page again is not a change";
}

// The strip moves a quarter of the finger's way: -45 gives -11.25 and -90 gives -22.5. A swipe of
// 90 is too short to change the page, so the strip tweens back to 0.
TEST_F(TabsTest, AShortSwipeFollowsByAQuarterAndSettlesBackOnThePage) {
    const std::vector<float> seen = Swipe(-90, 2);
    EXPECT_FLOAT_EQ(seen[0], -11.25f);
    EXPECT_FLOAT_EQ(seen[1], -22.5f);
    EXPECT_EQ(tabs->activeIndex(), 0);
    Step();
    EXPECT_GT(StripX(), -22.5f) << "the tween back runs";
    RunFor(0.5);
    EXPECT_FLOAT_EQ(StripX(), 0);
    EXPECT_EQ(changed, std::vector<int>{0}) << "the first move reports its page";
}

// The cases run in order, each starting from the page the one before reached. A swipe of 101 is
// enough to step, and even 700 moves by one page at most.
TEST_F(TabsTest, SwipesStepOnePageAndStopAtTheEnds) {
    struct Case {
        float dx;
        int index;
    };
    // Left twice to the last page, further left stays there; right back to the first and beyond.
    const Case cases[] = {{-150, 1}, {-400, 2}, {-700, 2}, {300, 1}, {101, 0}, {700, 0}};
    for (const Case& c : cases) {
        const float from = StripX();
        const std::vector<float> seen = Swipe(c.dx, 7);
        // A quarter of 700 would be 175; the strip is held to 150 from where the swipe began.
        for (float x : seen) EXPECT_LE(std::abs(x - from), 150.0f) << c.dx;
        EXPECT_EQ(tabs->activeIndex(), c.index) << c.dx;
        RunFor(0.5);
        EXPECT_FLOAT_EQ(StripX(), -kPage * c.index) << c.dx;
    }
    // Four entries for six swipes: the third and the last end on the page they started from and
    // report nothing.
    EXPECT_EQ(changed, (std::vector<int>{1, 2, 1, 0}));
}

// The click shows page 2 but leaves activeIndex at 0. The swipe to the left counts from that 0 and
// so lands on page 1, moving the strip back from -1600 to -800.
TEST_F(TabsTest, ASwipeAfterAClickStartsFromWhereTheLastSwipeLeft) {
    buttons[2]->Press();
    RunFor(0.5);
    Swipe(-200);
    RunFor(0.5);
    EXPECT_EQ(tabs->activeIndex(), 1);
    EXPECT_FLOAT_EQ(StripX(), -kPage);
    EXPECT_EQ(changed, (std::vector<int>{2, 1}));
}

TEST_F(TabsTest, OnlyThePageInViewCanBePressed) {
    // A page counts as pressable when its canvas groups both allow interaction and leave it
    // visible; either one failing makes it false.
    auto pressable = [&] {
        std::vector<bool> out;
        for (auto& page : tabs->tabItems)
            out.push_back(
                engine::GroupAllowsInteraction(
                    *page->transform()->GetChild(0)->gameObject()->GetComponent<engine::Button>()) &&
                engine::GroupAlpha(*page.Get()) > 0);
        return out;
    };
    Step();
    EXPECT_EQ(pressable(), (std::vector<bool>{true, false, false}));
    buttons[1]->Press();
    RunFor(0.5);
    EXPECT_EQ(pressable(), (std::vector<bool>{false, true, false}));
}

// A drag that starts on a page's button reaches the tab view through the event system and takes
// no click on the way.
TEST_F(TabsTest, AMouseDragOverAButtonSwipesInsteadOfClicking) {
    // Unlike Swipe, this goes through hit testing and drag detection, so the press first lands on
    // the page's button and the drag has to be passed on to the view.
    engine::EventSystem events(scene);
    int clicks = 0;
    engine::Button* item =
        tabs->tabItems[0]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Button>();
    item->onClick.Add([&] { ++clicks; });
    using K = engine::InputEvent::Kind;
    events.Dispatch({K::PointerDown, -1, {540, 960}});
    // Eight moves of 40 or less, 520 down to 240, make 300 units to the left in all, well past
    // what a page step needs.
    for (float x = 520; x >= 240; x -= 40) events.Dispatch({K::PointerMove, -1, {x, 960}});
    events.Dispatch({K::PointerUp, -1, {240, 960}});
    RunFor(0.5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(tabs->activeIndex(), 1);
    EXPECT_FLOAT_EQ(StripX(), -kPage);
}

// OnTabActive takes the new index and the previous one, with -1 for none. Going from page 0 to 1
// at width w = 600, the pages are put at -2w and -w and the strip at 2w: page 0 is still in view
// and page 1 waits at its right. The strip then glides to w, which brings page 1 to 0.
TEST(TabIntegratedTest, TheNewPageSlidesInFromTheSideOfTravel) {
    // Declared before the scene that runs on it, so it is destroyed after the scene.
    engine::VirtualClock clock;
    engine::Scene scene(clock);
    engine::Transform* strip = nullptr;
    UITabIntegrated* pages = nullptr;
    {
        engine::Scene::ConstructionScope scope(scene);
        auto* root = engine::GameObject::CreateUI("Canvas");
        root->transform()->SetRootSize(engine::kReferenceCanvasSize);
        strip = Rect("strip", root->transform(), {600, 400})->transform();
        pages = strip->gameObject()->AddComponent<UITabIntegrated>();
        for (int i = 0; i < 3; ++i)
            pages->tabs.emplace_back(Rect("page", strip, {600, 400})->AddComponent<UIObject>());
    }
    // Runs after the list is filled, because it is what deactivates the pages.
    pages->Init();
    for (auto& p : pages->tabs) EXPECT_FALSE(p->gameObject()->activeSelf());
    // With no previous page there is nothing to slide from: the page is switched on and the strip
    // stands at 0 at once.
    pages->OnTabActive(0, -1);
    EXPECT_EQ(strip->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_TRUE(pages->tabs[0]->gameObject()->activeSelf());

    pages->OnTabActive(1, 0);
    // Read straight after the call, with the slide not yet run.
    EXPECT_EQ(pages->currentIndex(), -1);
    EXPECT_FLOAT_EQ(pages->tabs[0]->transform()->anchoredPosition().x, -1200);
    EXPECT_FLOAT_EQ(pages->tabs[1]->transform()->anchoredPosition().x, -600);
    EXPECT_FLOAT_EQ(strip->anchoredPosition().x, 1200) << "the strip starts at 2w";
    EXPECT_FALSE(pages->tabs[2]->gameObject()->activeSelf());
    // 40 frames of 1/60 s are about 0.67 s, enough for the slide to end.
    for (int i = 0; i < 40; ++i) {
        clock.Advance(1.0 / 60);
        scene.RunFrame();
    }
    EXPECT_FLOAT_EQ(strip->anchoredPosition().x, 600) << "and ends at w, page 1 in view";
    scene.DestroyAll();
}

// Five elements of 200 fill a row of 1000. A selected one has a widening of 1.5, and the highlight
// is a separate rect beside the row that follows the selection. Tests start the bar themselves
// with Init and Show, because the first show is part of what they check.
class BotBarTest : public engine_test::SceneTest {
  protected:
    UIBotBarController* bar = nullptr;
    std::vector<UIBotBarElement*> elements;
    engine::Transform* light = nullptr;
    // The new and previous index from each OnActiveTab, with -1 for no previous element.
    std::vector<std::pair<int, int>> active;

    void SetUp() override {
        engine::Scene::ConstructionScope scope(scene);
        auto* root = engine::GameObject::CreateUI("Canvas");
        root->transform()->SetRootSize(engine::kReferenceCanvasSize);
        auto* go = Rect("bar", root->transform(), {1000, 160});
        auto* row = Rect("row", go->transform(), {1000, 160});
        row->AddComponent<UIRowLayout>();
        // Stands at the centre of element 0, which spans -500 to -300, so the glide to the third
        // element has a way to go.
        light = Rect("light", go->transform(), {10, 160}, {-400, 0})->transform();
        bar = go->AddComponent<UIBotBarController>();
        bar->toggleGroup = go->AddComponent<engine::ToggleGroup>();
        // Lets the group begin with no element on; the first show is expected to turn this off
        // once one is selected.
        bar->toggleGroup->allowSwitchOff = true;
        bar->highlight = light;
        bar->highlightMovingSpeed = 10;
        for (int i = 0; i < 5; ++i) {
            auto* e = Rect("element", row->transform(), {200, 160});
            e->AddComponent<engine::Toggle>();
            e->AddComponent<engine::LayoutElement>();
            auto* element = e->AddComponent<UIBotBarElement>();
            element->activeScaleWidth = 1.5f;
            elements.push_back(element);
            bar->barElements.emplace_back(element);
        }
        bar->OnActiveTab.Add([this](int now, int before) { active.emplace_back(now, before); });
        // Laid out by hand so the elements have their 200 width before the first frame, when the
        // highlight's width may be taken from them.
        row->GetComponent<UIRowLayout>()->Layout();
    }
    void TearDown() override { scene.DestroyAll(); }
    // Goes through the toggle, as a tap would, so the toggle group and the bar's listener both
    // take part.
    void Select(int i) { elements[i]->button->SetIsOn(true); }
    float Width(int i) const { return elements[i]->transform()->rect().width; }
};

// Init alone selects nothing; the first Show picks index 2 and reports -1 as the previous one. The
// highlight takes its width at once, 200 x 1.5 = 300, and then glides into place.
TEST_F(BotBarTest, TheFirstShowSelectsTheThirdWidensItAndGlidesTheHighlightThere) {
    bar->Init();
    Step();
    EXPECT_EQ(bar->activeIndex(), -1);
    bar->Show(true);
    EXPECT_EQ(bar->activeIndex(), 2);
    EXPECT_EQ(active, (std::vector<std::pair<int, int>>{{2, -1}}));
    EXPECT_FLOAT_EQ(light->sizeDelta().x, 300) << "element 0's width x its widening";
    EXPECT_FALSE(bar->toggleGroup->allowSwitchOff);
    EXPECT_TRUE(bar->highlightMoving());
    RunFor(2);
    // The extra is 200 x (1.5 - 1) = 100. The row shares out the other 900 as 180 each, so the
    // selected element gets 280 and the row still adds up to 1000.
    EXPECT_FLOAT_EQ(elements[2]->layoutElement->preferredWidth, 100);
    EXPECT_FLOAT_EQ(Width(2), 280) << "an equal share of what is left, plus the extra";
    EXPECT_FLOAT_EQ(Width(0), 180);
    EXPECT_FALSE(bar->highlightMoving());
    // Uses position(), not the anchored one, since the highlight and the elements have different
    // parents.
    EXPECT_FLOAT_EQ(light->position().x, elements[2]->transform()->position().x);
    bar->Show(true);
    EXPECT_EQ(active.size(), 1u) << "only the first show selects";
}

TEST_F(BotBarTest, ABarThatShowsOnInitMakesItsFirstShowThere) {
    // Has to be set before Init, which reads it to decide on the first show.
    bar->showAwake = true;
    bar->Init();
    EXPECT_EQ(active, (std::vector<std::pair<int, int>>{{2, -1}}));
    EXPECT_TRUE(elements[2]->IsActive());
}

TEST_F(BotBarTest, SelectingTellsNewAndPreviousAndIgnoresTheSelectedOne) {
    bar->Init();
    bar->Show(true);
    RunFor(1);
    Select(2);
    // Calls the listener directly, past the toggle, to show that the bar itself ignores the
    // selected element and a null one.
    bar->OnElementClicked(elements[2], true);
    bar->OnElementClicked(nullptr, true);
    EXPECT_EQ(active.size(), 1u);
    Select(4);
    EXPECT_EQ(active.back(), (std::pair<int, int>{4, 2}));
    EXPECT_TRUE(elements[4]->IsActive());
    EXPECT_FALSE(elements[2]->IsActive()) << "one toggle of the group at a time";
    // Two frames are too few for the glide to end, so the next selection arrives in the middle of
    // it.
    Step(2);
    Select(0);  // while the highlight is still on its way to 4
    EXPECT_EQ(active.back(), (std::pair<int, int>{0, 4}));
    RunFor(2);
    EXPECT_FLOAT_EQ(elements[2]->layoutElement->preferredWidth, 0) << "the old one shrinks back";
    EXPECT_FLOAT_EQ(elements[4]->layoutElement->preferredWidth, 0);
    EXPECT_FLOAT_EQ(elements[0]->layoutElement->preferredWidth, 100);
    EXPECT_FLOAT_EQ(light->position().x, elements[0]->transform()->position().x)
        << "a new selection during a move is followed by the same move";
    bar->ShowLastTab();
    // Reports the selected element again with itself as the previous one, although selecting it
    // again reports nothing.
    EXPECT_EQ(active.back(), (std::pair<int, int>{0, 0}));
}

}  // namespace
