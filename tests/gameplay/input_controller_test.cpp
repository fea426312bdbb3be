// Taps on the playfield: positions through the orthographic camera, the last pointer position
// reported with a press, presses taken by widgets not reaching the playfield, disabling.
#include <gtest/gtest.h>

#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/input/event_system.h"
#include "gameplay/touch/input_controller.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using engine::InputEvent;
using engine::Vector2;

// Feeds pointer events straight into an event system built on the fixture's scene and checks what
// the input controller reports. Each test gets a fresh camera from SetUp, adds its own controller
// and subscribes to OnTouchStart before sending anything. Expected positions have the origin at
// the screen centre and y pointing up, while event positions are pixels counted from the top left.
class InputControllerTest : public engine_test::SceneTest {
  protected:
    engine::EventSystem events{scene};
    engine::Camera* camera = nullptr;
    void SetUp() override {
        camera = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;  // 10 units high, 5.625 wide
    }
    void Send(InputEvent::Kind kind, Vector2 screen) { events.Dispatch({kind, -1, screen}); }
};

TEST_F(InputControllerTest, PressReportsTheLastPointerPositionInSceneUnits) {
    auto* input = engine::GameObject::Create("input")->AddComponent<InputController>();
    input->_camera = camera;
    std::vector<Vector2> taps;
    input->OnTouchStart.Add([&](Vector2 p) { taps.push_back(p); });

    // The move to the centre must not leak into the first tap: a controller that kept it would
    // report (0, 0) instead of the corner.
    Send(InputEvent::Kind::PointerMove, {540, 960});
    Send(InputEvent::Kind::PointerDown, {0, 0});  // top left corner
    Send(InputEvent::Kind::PointerUp, {0, 0});
    Send(InputEvent::Kind::PointerDown, {1080, 1920});
    // Stops the test here on a wrong count, since the lines below index both elements.
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_NEAR(taps[0].x, -2.8125f, 1e-4);
    EXPECT_NEAR(taps[0].y, 5, 1e-4);
    // Half the width is 5 * 1080 / 1920 = 2.8125 units.
    EXPECT_NEAR(taps[1].x, 2.8125f, 1e-4);
    EXPECT_NEAR(taps[1].y, -5, 1e-4);

    input->SetEnabled(false);
    // Ends the press still held from the second tap, so the next down is a new press that only the
    // disabled state can suppress.
    Send(InputEvent::Kind::PointerUp, {1080, 1920});
    Send(InputEvent::Kind::PointerDown, {540, 960});
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(InputControllerTest, TapsOnWidgetsStayThereAndMissesReachThePlayfield) {
    auto* canvas = engine::GameObject::CreateUI("canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* button = engine::GameObject::CreateUI("pause", canvas->transform());
    button->transform()->SetAnchors({0, 1}, {0, 1});  // top left, 200 x 200
    button->transform()->SetPivot({0, 1});
    button->transform()->SetAnchoredPosition({0, 0});
    button->transform()->SetSizeDelta({200, 200});
    button->AddComponent<engine::Image>();
    int pauses = 0;
    button->AddComponent<engine::Button>()->onClick.Add([&] { ++pauses; });

    // No camera is assigned here, yet the position checked at the end is still expected in scene
    // units.
    auto* input = engine::GameObject::Create("input")->AddComponent<InputController>();
    int controllerTaps = 0;
    input->OnTouchStart.Add([&](Vector2) { ++controllerTaps; });
    Step();

    Send(InputEvent::Kind::PointerDown, {100, 100});  // on the button
    Send(InputEvent::Kind::PointerUp, {100, 100});
    Send(InputEvent::Kind::PointerDown, {540, 1440});  // on the playfield
    Send(InputEvent::Kind::PointerUp, {540, 1440});
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(controllerTaps, 1);
    EXPECT_NEAR(input->touchPosition.x, 0, 1e-4);
    // 1920 pixels span 10 units, so 192 pixels make one unit and y = 5 - 1440 / 192 = -2.5.
    EXPECT_NEAR(input->touchPosition.y, -2.5f, 1e-4);
}

}  // namespace
