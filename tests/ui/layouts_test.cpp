// The grid and its content scaler (cells or gaps fitted to the rect along an axis, from the authored
// sizes each time) and the row that lets a widened child push its neighbours.
#include <gtest/gtest.h>

#include <cmath>

#include "../engine/scene_fixture.h"
#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"
#include "ui/widgets/ui_grid_layout.h"
#include "ui/widgets/ui_row_layout.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using engine::Vector2;
using Kelvor::UI::UIGridLayout;
using Kelvor::UI::UILayoutGridContentScaler;
using Kelvor::UI::UIRowLayout;
using Axis = UILayoutGridContentScaler::Axis;
using Type = UILayoutGridContentScaler::Type;

::testing::AssertionResult Near(Vector2 a, Vector2 b) {
    // Both axes must differ by less than 0.001. Fitted sizes come from float divisions, so exact
    // equality would be too strict; the failure message prints both vectors.
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

class LayoutsTest : public engine_test::SceneTest {
  protected:
    engine::Transform* root = nullptr;
    void SetUp() override {
        auto* go = engine::GameObject::CreateUI("Canvas");
        go->transform()->SetRootSize(engine::kReferenceCanvasSize);
        root = go->transform();
    }
    void TearDown() override { scene.DestroyAll(); }
    // The 10 x 10 size matches no expected cell, so a child that the layout skipped is noticed.
    engine::GameObject* Child(engine::Transform* parent) {
        auto* go = engine::GameObject::CreateUI("child", parent);
        go->transform()->SetSizeDelta({10, 10});
        return go;
    }
    // A 3-column grid of five 100 x 200 cells with gaps of 10 x 20 in a rect of `size`.
    UIGridLayout* Grid(Vector2 size) {
        auto* go = engine::GameObject::CreateUI("grid", root);
        go->transform()->SetSizeDelta(size);
        auto* grid = go->AddComponent<UIGridLayout>();
        grid->cellSize = {100, 200};
        grid->spacing = {10, 20};
        grid->columns = 3;
        for (int i = 0; i < 5; ++i) Child(go->transform());
        return grid;
    }
};

TEST_F(LayoutsTest, TheGridFillsRowsFromTheTopLeftAroundItsCentre) {
    // The rect fits the grid exactly: 3 x 100 + 2 x 10 = 320 across and 2 x 200 + 20 = 420 down.
    // The first centre is therefore at -160 + 50 = -110 and 210 - 100 = 110, with y up.
    UIGridLayout* grid = Grid({320, 420});
    grid->Layout();
    const Vector2 expected[] = {{-110, 110}, {0, 110}, {110, 110}, {-110, -110}, {0, -110}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grid->transform()->GetChild(i)->anchoredPosition(), expected[i]) << i;
        EXPECT_EQ(grid->transform()->GetChild(i)->sizeDelta(), (Vector2{100, 200})) << i;
    }
    grid->transform()->GetChild(1)->gameObject()->SetActive(false);
    grid->Layout();
    // The third child moves into the second slot at x 0, so slots are counted over active children
    // and not by child index.
    EXPECT_EQ(grid->transform()->GetChild(2)->anchoredPosition(), (Vector2{0, 110}))
        << "an inactive child leaves no hole";
}

TEST_F(LayoutsTest, TheScalerFitsCellsOrGapsAlongItsAxis) {
    struct Case {
        Axis axis;
        Type type;
        Vector2 cell, gap;
    };
    // A rect of 650 x 840: cells and gaps fill 650 across at 2x, 840 down at 2x too minus the gap.
    const Case cases[] = {
        {Axis::Horizontal, Type::KeepSpace, {210, 420}, {10, 20}},
        {Axis::Vertical, Type::KeepSpace, {205, 410}, {10, 20}},
        {Axis::Both, Type::KeepSpace, {205, 410}, {10, 20}},
        {Axis::Horizontal, Type::KeepSize, {100, 200}, {175, 20}},
        {Axis::Vertical, Type::KeepSize, {100, 200}, {10, 440}},
        {Axis::Both, Type::KeepSize, {100, 200}, {175, 440}},
        {Axis::None, Type::KeepSpace, {100, 200}, {10, 20}},
    };
    // KeepSpace fits the cell and keeps its proportions: across (650 - 20) / 3 = 210, down (840 -
    // 20) / 2 = 410, and Both takes the smaller scale, 2.05 instead of 2.1. KeepSize fits the gap:
    // (650 - 300) / 2 = 175 and 840 - 400 = 440. The loop goes by reference because the case
    // number is worked out from the element's address.
    for (const Case& c : cases) {
        UIGridLayout* grid = Grid({650, 840});
        auto* scaler = grid->gameObject()->AddComponent<UILayoutGridContentScaler>();
        scaler->axis = c.axis;
        scaler->type = c.type;
        scaler->ReScaleChildSize();
        const int line = static_cast<int>(&c - cases);
        EXPECT_TRUE(Near(grid->cellSize, c.cell)) << line;
        EXPECT_TRUE(Near(grid->spacing, c.gap)) << line;
        EXPECT_TRUE(Near(grid->transform()->GetChild(0)->sizeDelta(), c.cell)) << line;
        // Each case gets a new grid, so a fitted size cannot become the authored size of the next
        // case.
        engine::Destroy(grid->gameObject());
        Step();
    }
}

TEST_F(LayoutsTest, TheScalerRefitsFromTheAuthoredSizesWhenTheRectChanges) {
    UIGridLayout* grid = Grid({650, 840});
    auto* scaler = grid->gameObject()->AddComponent<UILayoutGridContentScaler>();  // takes its own grid
    scaler->axis = Axis::Horizontal;
    // Nothing calls the scaler directly in this test: a step must be enough for it to notice a new
    // axis, rect or number of children.
    Step();
    EXPECT_TRUE(Near(grid->cellSize, {210, 420})) << "a change of axis fits again";
    grid->transform()->SetSizeDelta({320, 840});
    // (320 - 20) / 3 = 100, which is the authored width, so the height returns to 200 as well.
    Step();
    EXPECT_TRUE(Near(grid->cellSize, {100, 200})) << "back to the authored size, not 210 shrunk";
    Step();
    EXPECT_TRUE(Near(grid->cellSize, {100, 200}));
    // A sixth item does not change the columns, a tenth adds a row: the vertical fit follows.
    scaler->axis = Axis::Vertical;
    // Ten children in three columns make four rows: (840 - 3 x 20) / 4 = 195. The width follows at
    // the same scale, 0.975 x 100 = 97.5.
    for (int i = 0; i < 5; ++i) Child(grid->transform());
    Step();
    EXPECT_TRUE(Near(grid->cellSize, {97.5f, 195})) << "four rows of 195 and three gaps of 20 in 840";
}

TEST_F(LayoutsTest, ARowSharesItsWidthAndAWidenedChildPushesTheOthers) {
    auto* go = engine::GameObject::CreateUI("row", root);
    go->transform()->SetSizeDelta({900, 100});
    auto* row = go->AddComponent<UIRowLayout>();
    for (int i = 0; i < 3; ++i) Child(go->transform())->AddComponent<engine::LayoutElement>();
    // With no preferred widths the 900 is split into three 300s, centred at -300, 0 and 300.
    row->Layout();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(go->transform()->GetChild(i)->anchoredPosition(), (Vector2{-300.0f + 300.0f * i, 0})) << i;
    // The preferred width is added to an equal share, not used as the final width: (900 - 150) / 3
    // = 250 for each child, and the middle one gets 250 + 150 = 400. The total stays 900, so the
    // outer centres move to -450 + 125 = -325 and 325.
    go->transform()->GetChild(1)->gameObject()->GetComponent<engine::LayoutElement>()->preferredWidth = 150;
    row->Layout();
    EXPECT_EQ(go->transform()->GetChild(0)->sizeDelta(), (Vector2{250, 100}));
    EXPECT_EQ(go->transform()->GetChild(1)->sizeDelta(), (Vector2{400, 100}));
    EXPECT_EQ(go->transform()->GetChild(0)->anchoredPosition(), (Vector2{-325, 0}));
    EXPECT_EQ(go->transform()->GetChild(2)->anchoredPosition(), (Vector2{325, 0}));
}

}  // namespace
