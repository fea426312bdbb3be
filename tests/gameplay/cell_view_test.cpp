// Block colours by value, the colour asset and the block view's states.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>

#include "board_fixture.h"
#include "engine/io/atomic_file.h"
#include "gameplay/block/cell_color_configs.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace board_test {
namespace {

// Checks how a block's value turns into what is drawn: a colour from the configuration, and a
// number or an infinity sign on the view. The first two tests use the colour configuration alone;
// the others place blocks on the fixture's board and advance frames. A new value switches the
// label at once but only sets the target colour, which the tile reaches after UpdateColor and some
// simulated time.
TEST(CellColorConfigs, ColourIndexByDoublingRepeatsAfterTheLast) {
    const CellColorConfigs c = CellColorConfigs::Default();
    ASSERT_EQ(c.colors.size(), 11u);
    struct Case {
        BigNumber value;
        size_t index;
    };
    // The index is the power of two less one, modulo the 11 colours: 2048 is 2^11 and gives 10,
    // 4096 is 2^12 and wraps to 0. The value 1 would give -1, and takes the first colour instead.
    for (const Case& k :
         {Case{N(1), 0}, Case{N(2), 0}, Case{N(4), 1}, Case{N(8), 2}, Case{N(2048), 10}, Case{N(4096), 0},
          Case{N(8192), 1}, Case{N(1024), 9}, Case{N(std::ldexp(1.0, 100)), 99 % 11}})
        EXPECT_EQ(c.GetColor(k.value), c.colors[k.index]) << static_cast<double>(k.value);
    // A mantissa a damaged save could hold takes the first colour.
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        BigNumber notFinite;
        notFinite.Value = bad;
        notFinite.exponent = 3;
        EXPECT_EQ(c.GetColor(notFinite), c.colors[0]) << bad;
    }
    CellColorConfigs one;
    one.colors = {engine::Color(0.1f, 0.2f, 0.3f, 1)};
    // The wrap uses the length of the list itself: 64 is 2^6, and 5 modulo 1 is 0.
    EXPECT_EQ(one.GetColor(N(64)), one.colors[0]);
    // Each colour channel is scaled by 0.8, as in 0.5 to 0.4, while alpha becomes 1 whatever it
    // was.
    const engine::Color shadow = CellColorConfigs::GetShadowColor(engine::Color(0.5f, 1.0f, 0.25f, 0.4f));
    EXPECT_FLOAT_EQ(shadow.r, 0.4f);
    EXPECT_FLOAT_EQ(shadow.g, 0.8f);
    EXPECT_FLOAT_EQ(shadow.b, 0.2f);
    EXPECT_FLOAT_EQ(shadow.a, 1.0f);
}

TEST(CellColorConfigs, ShippedAssetHasElevenDistinctColours) {
    auto text = engine::ReadWholeFile(std::string(TWOFOLD_ASSET_DIR) + "/config/cell_colors.json");
    ASSERT_TRUE(text);
    auto c = CellColorConfigs::FromJson(*text);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->colors.size(), 11u);
    std::set<std::tuple<float, float, float>> distinct;
    // Alpha is left out, so two colours that differ only in alpha count as one.
    for (auto col : c->colors) distinct.insert({col.r, col.g, col.b});
    EXPECT_EQ(distinct.size(), 11u);
    // An empty list is refused, as it would leave GetColor nothing to choose from.
    EXPECT_FALSE(CellColorConfigs::FromJson("{\"colors\": []}"));
    EXPECT_FALSE(CellColorConfigs::FromJson("{\"colors\": [\"red\"]}"));
    // A missing directory still yields a full set of 11 colours, so callers need no error path.
    EXPECT_EQ(CellColorConfigs::LoadFromAssetDir("/nonexistent").colors.size(), 11u);
}

TEST_F(BoardTest, InfiniteValueShowsTheInfinitySign) {
    CellPtr c = Place(0, 0, 2);
    CellComponent* v = c->view.Get();
    EXPECT_TRUE(v->text->gameObject()->activeSelf());
    EXPECT_FALSE(v->infinity->activeSelf());
    c->setValue(BigNumber(1, 1000));
    EXPECT_FALSE(v->text->gameObject()->activeSelf());
    EXPECT_TRUE(v->infinity->activeSelf());
    c->setValue(N(16384));
    EXPECT_TRUE(v->text->gameObject()->activeSelf());
    EXPECT_FALSE(v->infinity->activeSelf());
    // 16384 is shortened to whole thousands, and the remaining 384 is dropped.
    EXPECT_EQ(v->text->text, "16K");
}

TEST_F(BoardTest, SetValueChangesTheTargetColourNotTheTile) {
    CellPtr c = Place(0, 0, 2);
    CellComponent* v = c->view.Get();
    const engine::Color two = v->renderColor();
    c->setValue(N(4));
    EXPECT_EQ(v->renderColor(), two);
    // lastColor holds the colour the blend starts from and currentColor the one it ends at.
    EXPECT_EQ(v->lastColor, two);
    EXPECT_EQ(v->currentColor, CellColorConfigs::Active().GetColor(N(4)));
    c->UpdateColor(0.2f);
    // Slightly longer than the 0.2 s blend, so tile and shadow have both arrived.
    RunFor(0.25);
    EXPECT_NEAR(v->renderColor().r, v->currentColor.r, 1e-5f);
    EXPECT_NEAR(v->renderColor().b, v->currentColor.b, 1e-5f);
    EXPECT_NEAR(v->shadow->color.g, v->currentShadowColor.g, 1e-5f);
}

// Every block on the board shows its number on every frame it is drawn, also while it swells
// from a merge and in the half second after the board settles.
TEST_F(BoardTest, MergingBlocksKeepTheirLabelOnEveryFrame) {
    // The shot 2 comes to rest on the 2 in column 1, with another 2 on each side of it in row 1.
    Place(0, 0, 8), Place(1, 0, 2), Place(2, 0, 8);
    Place(0, 1, 2), Place(2, 1, 2);
    Shoot(1, 2);  // a chain of swells on one block
    int hiddenFrames = 0;
    // Runs for at least 120 frames, and longer if the board has not settled by then.
    for (int frame = 0; frame < 120 || processDone == 0; ++frame) {
        Step();
        for (const CellPtr& c : Blocks()) {
            if (Cell::IsNull(c) || !c->view) continue;
            CellComponent* v = c->view.Get();
            if (!v->gameObject()->activeInHierarchy()) continue;
            // Either a disabled component or an inactive parent would hide the label, so both are
            // checked.
            const bool shown = v->text->enabled() && v->text->gameObject()->activeInHierarchy();
            const bool infinite = v->infinity->activeInHierarchy();
            if (!shown && !infinite) ++hiddenFrames;
        }
        // Caps the loop at 1800 frames, so a board that never settles fails the test instead of
        // hanging it.
        ASSERT_LT(frame, 60 * 30);
    }
    EXPECT_EQ(hiddenFrames, 0);
}

TEST_F(BoardTest, DestroyedBlockRunsNoCompletion) {
    CellPtr c = Place(0, 0, 2);
    bool arrived = false;
    c->view->SetPosition({3, 3, 0}, 0.5f, [&] { arrived = true; });
    RunFor(0.2);
    c->GC();
    // Runs well past the 0.5 s at which the move would have ended; destroying the block at 0.2 s
    // must drop its callback.
    RunFor(1.0);
    EXPECT_FALSE(arrived);
}

}  // namespace
}  // namespace board_test
