// The colour-blind palette switch in the settings popup: the tiles on screen (the main menu's
// title and best block, the board's blocks of a game in progress) take the new colours at once,
// the choice is kept between starts, and switching back restores the game's palette.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/graphic.h"
#include "gameplay/block/block_palette.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/block/cell_component.h"
#include "gameplay/screens/tile_palette_follower.h"
#include "support/headless_game.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

class PaletteSwitchTest : public test_support::HeadlessGameTest {
  protected:
    void TearDown() override {
        HeadlessGameTest::TearDown();
        BlockPalette::ResetForTests();
    }

    CellColorConfigs Palette(const std::string& file) {
        return CellColorConfigs::LoadFromAssetDir(settings.assetDir, file);
    }
    // Every block on the board and in the queue shows its value's colour of `palette`; returns
    // how many were looked at.
    int ExpectBlocksIn(const CellColorConfigs& palette) {
        int seen = 0;
        for (CellComponent* cell : host->scene().FindObjectsOfType<CellComponent>()) {
            if (cell->st.empty()) continue;
            ++seen;
            EXPECT_EQ(cell->renderColor(), palette.GetColor(cell->value())) << "block " << cell->st;
        }
        return seen;
    }
    // Every menu tile is painted in a colour of `palette`, its numerals readable on it.
    int ExpectTilesIn(const CellColorConfigs& palette) {
        int seen = 0;
        for (TilePaletteFollower* tile : host->scene().FindObjectsOfType<TilePaletteFollower>()) {
            if (!tile->gameObject()->activeInHierarchy()) continue;
            ++seen;
            const engine::Color face = tile->face.Get()->color.WithAlpha(1);
            EXPECT_NE(std::find(palette.colors.begin(), palette.colors.end(), face), palette.colors.end())
                << tile->gameObject()->name();
            EXPECT_EQ(tile->label.Get()->color.WithAlpha(1), CellColorConfigs::GetLabelColor(face))
                << tile->gameObject()->name();
        }
        return seen;
    }
};

TEST_F(PaletteSwitchTest, TheSwitchRepaintsAtOnceAndIsKeptBetweenStarts) {
    const CellColorConfigs standard = Palette(BlockPalette::standardFile);
    const CellColorConfigs safe = Palette(BlockPalette::colorBlindFile);
    ASSERT_NE(standard.colors, safe.colors);

    // A game in progress with a few blocks, left for the menu.
    Launch();
    Play("until screen Main 5\nwait 0.3\npress tapTopPlay\nuntil screen StartBlock 3\nwait 0.3");
    Play("press playButton\nuntil ingame Ready 3\nplace 0 0 16\nplace 1 0 8\nplace 2 0 2048\nwait 0.2");
    EXPECT_GE(ExpectBlocksIn(standard), 3);
    // A switch while blocks are on the board (and in the queue) repaints them where they are.
    BlockPalette::SetColorBlind(true);
    EXPECT_GE(ExpectBlocksIn(safe), 3);
    BlockPalette::SetColorBlind(false);
    EXPECT_GE(ExpectBlocksIn(standard), 3);
    Play(
        "press pauseButton\nuntil screen Pause 2\nwait 0.3\npress homeButton\nuntil screen Main 5\nwait 0.3");
    EXPECT_GE(ExpectTilesIn(standard), 2) << "the title letters and the best block";

    Play("press settingButton\nwait 0.5\npress btn_colorblind\nwait 0.3");
    EXPECT_TRUE(BlockPalette::colorBlind());
    EXPECT_EQ(Dump()["prefs"][BlockPalette::colorBlindKey], 1);
    EXPECT_EQ(CellColorConfigs::Active().colors, safe.colors);
    EXPECT_GE(ExpectTilesIn(safe), 2);

    // Back into the game: its blocks wear the new colours, so do new ones.
    Play("press closeButton\nwait 0.5\npress tapTopPlay\nuntil screen StartBlock 3\nwait 0.3");
    Play("press playButton\nuntil ingame Ready 5");
    Play("place 3 0 64\nwait 0.2");
    EXPECT_GE(ExpectBlocksIn(safe), 1);

    // The next start opens in the chosen palette; switching back restores the game's own.
    Stop();
    Launch();
    Play("until screen Main 5\nwait 0.3");
    EXPECT_TRUE(BlockPalette::colorBlind());
    EXPECT_GE(ExpectTilesIn(safe), 2);
    Play("press settingButton\nwait 0.5\npress btn_colorblind\nwait 0.3");
    EXPECT_FALSE(BlockPalette::colorBlind());
    EXPECT_EQ(Dump()["prefs"][BlockPalette::colorBlindKey], 0);
    EXPECT_GE(ExpectTilesIn(standard), 2);
}

}  // namespace
