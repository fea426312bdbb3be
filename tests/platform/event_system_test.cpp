// Pointer routing: the top-most raycast target takes a press, canvases by sorting order, groups
// that let the pointer through or stop it, bubbling to the nearest handler, drags, and presses
// that hit no widget reaching the unhandled listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/input/event_system.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::Vector2;

struct DragLog : engine::Component,
                 engine::IBeginDragHandler,
                 engine::IDragHandler,
                 engine::IEndDragHandler,
                 engine::IPointerClickHandler {
    std::vector<std::string> calls;
    void OnBeginDrag(engine::PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(engine::PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { calls.push_back("end"); }
    void OnPointerClick(engine::PointerEventData&) override { calls.push_back("click"); }
};

class EventSystemTest : public engine_test::SceneTest {
  protected:
    engine::EventSystem events{scene};
    std::vector<std::string> clicks;
    int misses = 0;

    void SetUp() override {
        events.onUnhandledClick.Add([this](const engine::PointerEventData&) { ++misses; });
    }
    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* go = GameObject::CreateUI(name);
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        return go;
    }
    // A button whose rect spans [x, x+w] x [y, y+h] in canvas units.
    engine::Button* MakeButton(GameObject* parent, const std::string& name, float x, float y, float w,
                               float h) {
        GameObject* go = GameObject::CreateUI(name, parent->transform());
        go->transform()->SetAnchors({0, 0}, {0, 0});
        go->transform()->SetPivot({0, 0});
        go->transform()->SetAnchoredPosition({x, y});
        go->transform()->SetSizeDelta({w, h});
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<engine::Button>();
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    // Canvas units with y up, as the platform would send them (pixels, y down).
    void Tap(Vector2 canvas) {
        const Vector2 screen{canvas.x, 1920 - canvas.y};
        events.Dispatch({InputEvent::Kind::PointerDown, -1, screen});
        events.Dispatch({InputEvent::Kind::PointerUp, -1, screen});
    }
};

TEST_F(EventSystemTest, TopMostWidgetTakesTheTapByCanvasOrderThenSiblingOrder) {
    GameObject* high = MakeCanvas("high", 5);
    GameObject* low = MakeCanvas("low", 0);  // created later but sorted below
    MakeButton(low, "low", 0, 0, 500, 500);
    MakeButton(high, "first", 100, 100, 200, 200);
    MakeButton(high, "second", 150, 150, 200, 200);  // later sibling: drawn above "first"
    Step();

    Tap({160, 160});  // all three overlap here
    Tap({120, 120});  // "first" and "low"
    Tap({400, 50});   // only "low"
    Tap({900, 900});  // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first", "low"}));
    EXPECT_EQ(misses, 1);
}

TEST_F(EventSystemTest, CanvasGroupsLetThePointerThroughOrStopIt) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    MakeButton(canvas, "below", 0, 0, 400, 400);
    GameObject* popup = GameObject::CreateUI("popup", canvas->transform());
    popup->transform()->Stretch();
    auto* group = popup->AddComponent<engine::CanvasGroup>();
    MakeButton(popup, "above", 0, 0, 400, 400);
    Step();

    group->interactable = false;  // the popup is fading: nothing under it acts, nothing below either
    Tap({100, 100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(misses, 0);

    group->interactable = true;
    group->blocksRaycasts = false;  // the popup is hidden: the tap reaches the widget below
    Tap({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));

    group->blocksRaycasts = true;
    Tap({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "above"}));
}

TEST_F(EventSystemTest, InactiveAndNonTargetWidgetsAreSkippedAndClicksBubbleToTheNearestHandler) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    engine::Button* parent = MakeButton(canvas, "parent", 0, 0, 600, 600);
    // A label on the button: not a raycast target by default, so the button takes the tap.
    GameObject* label = GameObject::CreateUI("label", parent->transform());
    label->transform()->Stretch();
    label->AddComponent<engine::Text>()->text = "OK";
    // A decoration that is a raycast target but has no handler: the click bubbles to the button.
    GameObject* deco = GameObject::CreateUI("deco", parent->transform());
    deco->transform()->Stretch();
    deco->AddComponent<engine::Image>();
    engine::Button* hidden = MakeButton(canvas, "hidden", 0, 0, 600, 600);
    hidden->gameObject()->SetActive(false);
    Step();

    Tap({300, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"parent"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClickAndMovementBecomesADrag) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    MakeButton(canvas, "a", 0, 0, 200, 200);
    MakeButton(canvas, "b", 300, 0, 200, 200);
    GameObject* list = GameObject::CreateUI("list", canvas->transform());
    list->transform()->SetAnchors({0, 0}, {0, 0});
    list->transform()->SetPivot({0, 0});
    list->transform()->SetAnchoredPosition({0, 1000});
    list->transform()->SetSizeDelta({500, 500});
    list->AddComponent<engine::Image>();
    auto* log = list->AddComponent<DragLog>();
    Step();

    events.Dispatch({InputEvent::Kind::PointerDown, -1, {100, 1820}});
    events.Dispatch({InputEvent::Kind::PointerUp, -1, {400, 1820}});  // released over "b"
    EXPECT_TRUE(clicks.empty());

    events.Dispatch({InputEvent::Kind::PointerDown, -1, {100, 700}});
    events.Dispatch({InputEvent::Kind::PointerMove, -1, {103, 700}});  // below the threshold
    events.Dispatch({InputEvent::Kind::PointerMove, -1, {160, 700}});
    events.Dispatch({InputEvent::Kind::PointerMove, -1, {220, 700}});
    events.Dispatch({InputEvent::Kind::PointerUp, -1, {220, 700}});
    EXPECT_EQ(log->calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));

    log->calls.clear();
    Tap({100, 1100});
    EXPECT_EQ(log->calls, (std::vector<std::string>{"click"}));
}

TEST_F(EventSystemTest, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    engine::Button* b = MakeButton(canvas, "bar", 500, 500, 400, 40);  // a wide, flat bar
    b->transform()->SetPivot({0.5f, 0.5f});
    b->transform()->SetAnchoredPosition({700, 520});
    b->transform()->SetLocalRotation(90);  // now tall and narrow around (700, 520)
    Step();
    Tap({700, 680});
    Tap({880, 520});  // where the unrotated bar would have been
    EXPECT_EQ(clicks, (std::vector<std::string>{"bar"}));
    EXPECT_EQ(misses, 1);
}

TEST_F(EventSystemTest, QueuedEventsArriveAtFrameStartAndDeveloperKeysNeedTheFlag) {
    engine::Input::Reset();
    engine::Input::SetDeveloperKeysEnabled(false);
    events.Enqueue({InputEvent::Kind::KeyDown, -1, {}, engine::KeyCode::V});
    events.Enqueue({InputEvent::Kind::KeyDown, -1, {}, engine::KeyCode::Escape});
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Escape));
    Step();
    EXPECT_TRUE(engine::Input::GetBackKeyDown());
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::V));
    Step();
    EXPECT_FALSE(engine::Input::GetBackKeyDown());  // "down" lasts one frame
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Escape));

    engine::Input::SetDeveloperKeysEnabled(true);
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::V));
    engine::Input::SetDeveloperKeysEnabled(false);
    engine::Input::Reset();
}

}  // namespace
