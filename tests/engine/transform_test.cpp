// Transforms: local and world placement, re-parenting, rect layout.
#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"

namespace {

using namespace engine;
using engine_test::SceneTest;

// Allows 1e-4 per component, because rotating and scaling in floating point rarely gives exact
// values. A failure is reported at a line inside this helper, not at the caller's line.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

using TransformTest = SceneTest;

TEST_F(TransformTest, WorldPositionComposesParentPlacement) {
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetLocalPosition({10, 0, 1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    Transform* child = GameObject::Create("c", parent)->transform();
    child->SetLocalPosition({1, 0, 0.5f});
    // The parent's scale applies first, then its rotation, then its offset: (1, 0, 0.5) scales to
    // (2, 0, 0.5), turns to (0, 2, 0.5) and shifts by (10, 0, 1).
    ExpectNear(child->position(), {10, 2, 1.5f});
    EXPECT_NEAR(child->rotation(), 90, 1e-4);
    ExpectNear(child->lossyScale(), {2, 2, 1});

    child->SetPosition({10, 4, 1});
    // The same chain undone in reverse: (10, 4, 1) less the parent's position is (0, 4, 0), turned
    // back by 90 it is (4, 0, 0), and halved it is (2, 0, 0).
    ExpectNear(child->localPosition(), {2, 0, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, -1, 0})), {3, -1, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalPlacementAsAsked) {
    Transform* a = GameObject::Create("a")->transform();
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalScale({2, 2, 1});
    Transform* b = GameObject::Create("b")->transform();
    b->SetLocalPosition({1, 1, 0});

    b->SetParent(a, true);
    // Holding the world placement means the local one is rewritten: (1 - 5) / 2 = -2 on x and y,
    // with a local scale of 0.5.
    ExpectNear(b->position(), {1, 1, 0});
    ExpectNear(b->lossyScale(), {1, 1, 1});
    EXPECT_EQ(b->parent(), a);

    b->SetParent(nullptr, false);
    EXPECT_EQ(b->parent(), nullptr);
    // With false the local numbers stay as they were, and without a parent they are the world
    // position too.
    ExpectNear(b->position(), b->localPosition());

    // A cycle is refused.
    a->SetParent(b);
    b->SetParent(a);
    // Both links are checked, since a half-applied change could leave the two transforms pointing
    // at each other.
    EXPECT_EQ(a->parent(), b);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* x = GameObject::Create("x", root)->transform();
    Transform* y = GameObject::Create("y", root)->transform();
    GameObject::Create("deep", y);
    EXPECT_EQ(root->GetChild(0), x);
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    EXPECT_NE(root->Find("y/deep"), nullptr);
    EXPECT_EQ(root->Find("x/deep"), nullptr);
    EXPECT_EQ(root->GetChild(5), nullptr);
}

TEST_F(TransformTest, RectTransformAnchorsInsideParent) {
    GameObject* canvasGo = GameObject::CreateUI("canvas");
    canvasGo->AddComponent<Canvas>();
    Transform* canvas = canvasGo->transform();
    EXPECT_EQ(canvas->rect().size(), kReferenceCanvasSize);

    // A 200 x 100 panel anchored to the top centre, 50 below the top edge.
    Transform* panel = GameObject::CreateUI("panel", canvas)->transform();
    // Equal min and max anchors pin the panel to one point of the canvas, here (540, 1920), so the
    // size delta is its whole size.
    panel->SetAnchors({0.5f, 1}, {0.5f, 1});
    panel->SetPivot({0.5f, 1});
    panel->SetSizeDelta({200, 100});
    panel->SetAnchoredPosition({0, -50});
    ExpectNear(panel->position(), {540, 1870, 0});

    // A child stretched over the panel with 10 units of margin.
    Transform* fill = GameObject::CreateUI("fill", panel)->transform();
    fill->Stretch();
    // Stretched anchors span the panel, so the size delta is added to the panel's size: 200 - 20
    // by 100 - 20.
    fill->SetSizeDelta({-20, -20});
    EXPECT_EQ(fill->rect().size(), Vector2(180, 80));
    // Its centre is the panel's centre (the panel's pivot is at its top).
    ExpectNear(fill->position(), {540, 1820, 0});

    // Setting the local position of a rect transform moves its anchored position.
    panel->SetLocalPosition({540, 1000, 0});
    // The anchor stays at y = 1920, so a local y of 1000 reads as an anchored y of -920.
    EXPECT_NEAR(panel->anchoredPosition().y, 1000 - 1920, 1e-3);
}

}  // namespace
