// Playfield fitting: the camera widens for a board that does not fit, objects follow the top
// edge, backgrounds stretch to the view.
#include <gtest/gtest.h>

#include "../engine/scene_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "events/game_event_manager.h"
#include "gameplay/playfield/camera_size_controller.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// Checks how the camera size, anchored objects and stretched sprites adapt to a portrait view of
// 1080 x 1920 pixels. The camera starts with a half height of 5, so the view is 10 units high and
// 5.625 wide. The camera controller does its work during a frame step and announces the outcome as
// a game event, while the anchor and the stretch are called directly.
class PlayfieldFittingTest : public engine_test::SceneTest {
  protected:
    engine::Camera* camera = nullptr;
    void SetUp() override {
        camera = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->pixelSize = {1080, 1920};
    }
};

TEST_F(PlayfieldFittingTest, CameraWidensOnlyWhenTheAreaIsWiderThanTheViewAndAnnouncesTheSize) {
    struct Case {
        // Width 6 exceeds 5.625, so the half height becomes (10.667 + 0.3) / 2 = 5.483. A width of
        // exactly 5.625 still counts as fitting and leaves 5.
        float controlWidth, expected;
    } cases[] = {{6, (6 * 1920.0f / 1080 + 0.3f) * 0.5f}, {5, 5}, {5.625f, 5}};
    for (const Case& c : cases) {
        // The camera is shared by the cases, and the first one leaves it widened.
        camera->orthographicSize = 5;
        std::vector<float> told;
        auto listener = GameEvent<float>::FromCallable([&](float v) { told.push_back(v); });
        GameEventManager::RegisterFloat(GameEventID::Hash("cameraSizeChange"), listener);
        auto* ctl = camera->gameObject()->AddComponent<CameraSizeController>();
        // Set before the step, because the controller reads the size during that frame.
        ctl->controlSize = {c.controlWidth, 20};  // the height is not checked
        Step();
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4) << c.controlWidth;
        // One announcement is due even when the size stays at 5.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NEAR(told[0], c.expected, 1e-4);
        // The listener holds a reference to told, which dies with this iteration, so it must not
        // remain registered for the next case.
        GameEventManager::RemoveFloat(GameEventID::Hash("cameraSizeChange"), listener);
        engine::Destroy(ctl);
        Step();
    }
    EXPECT_NEAR((6 * 1920.0f / 1080 + 0.3f) * 0.5f, 5.48f, 0.01f);
}

TEST_F(PlayfieldFittingTest, AnchorKeepsItsDistanceBelowTheTop) {
    auto* a = engine::GameObject::Create("hud")->AddComponent<AnchorObjectPosition>();
    a->top = 1.5f;
    a->UpdatePosition(5.48f);
    // The top edge is at 5.48 and the object sits 1.5 below it: 3.98.
    EXPECT_NEAR(a->transform()->position().y, 3.98f, 1e-4);
    EXPECT_EQ(a->transform()->position().x, 0);
}

TEST_F(PlayfieldFittingTest, SpriteStretchTypes) {
    // Moved off the origin so that centring on the camera can be told apart from leaving a
    // position untouched.
    camera->transform()->SetPosition({1, 2, 0});
    // Each call builds a new object at the origin with scale (2, 3), so no stretch sees the result
    // of an earlier one.
    auto make = [&](SpriteStretch::Type type) {
        auto* go = engine::GameObject::Create("bg");
        go->transform()->SetLocalScale({2, 3, 1});
        go->AddComponent<engine::SpriteRenderer>()->size = {1, 1};
        auto* s = go->AddComponent<SpriteStretch>();
        s->stretchType = type;
        s->DoStretch(type);
        return go->transform();
    };
    const float H = 10, A = 1080.0f / 1920;
    engine::Transform* h = make(SpriteStretch::Type::Horizontal);
    EXPECT_EQ(h->localScale().x, 2);  // only the vertical scale changes
    EXPECT_EQ(h->localScale().y, H);
    // Only the stretched axis is centred on the camera: y moves to 2 while x stays at 0. The
    // vertical type mirrors this.
    EXPECT_NEAR(h->position().y, 2, 1e-4);
    EXPECT_NEAR(h->position().x, 0, 1e-4);

    engine::Transform* v = make(SpriteStretch::Type::Vertical);
    EXPECT_NEAR(v->localScale().x, A * H, 1e-4);
    EXPECT_EQ(v->localScale().y, 3);
    EXPECT_NEAR(v->position().x, 1, 1e-4);

    engine::Transform* both = make(SpriteStretch::Type::FillBoth);
    EXPECT_NEAR(both->localScale().x, A * H, 1e-4);
    EXPECT_EQ(both->localScale().y, H);

    engine::Transform* aspect = make(SpriteStretch::Type::AspectRatio);  // sprite is 2 x 3 units
    // The larger ratio wins: 5.625 / 2 = 2.8125 against 10 / 3 = 3.333, so both axes get 3.333.
    const float b = std::max(A * H / 2, H / 3);
    EXPECT_NEAR(aspect->localScale().x, b, 1e-4);
    EXPECT_NEAR(aspect->localScale().y, b, 1e-4);
    EXPECT_NEAR(aspect->position().x, 1, 1e-4);
    EXPECT_NEAR(aspect->position().y, 2, 1e-4);
}

}  // namespace
