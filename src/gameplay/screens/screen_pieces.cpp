/*
 * Assembles small widget trees under a given parent and hands back pointers to the parts a screen
 * changes later. Tiles and coins take their inner measures from the size passed in, so they keep
 * their proportions at any size. MakeTile builds the face and label, then leaves colours and
 * number to PaintTile, which can be called again whenever the value changes.
 */
#include "gameplay/screens/screen_pieces.h"

#include "base/numbers/game_block_extension.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/screens/tile_palette_follower.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace GameScreenPieces {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;

engine::Color TileInk(engine::Color c) {
    return CellColorConfigs::GetLabelColor(c);
}

Tile MakeTile(engine::Transform* parent, const std::string& name, float size, Vector2 position,
              BigNumber value) {
    Tile t;
    t.root = Widgets::MakeRect(name, parent, {size, size}, position);
    t.face = Widgets::AddRounded(t.root, engine::Color::White(), size * 0.2f);
    t.face->hasShadow = true;
    t.face->shadowOffset = {0, -size * 0.07f};
    t.face->raycastTarget = false;
    t.label = Widgets::MakeText(t.root->transform(), "blockText", {}, size * 0.42f, engine::Color::White(),
                                {size * 0.84f, size * 0.6f});
    // The follower holds the same face and label that PaintTile writes, so a palette switch can
    // recolour the tile without the screen's help.
    auto* follower = t.root->AddComponent<TilePaletteFollower>();
    follower->face = t.face;
    follower->label = t.label;
    PaintTile(t, value);
    return t;
}

// Lip and ink are both derived from the one palette colour of the value, so the three stay
// matched. A missing face or label is skipped, so a default-constructed Tile is accepted.
void PaintTile(const Tile& tile, BigNumber value) {
    const engine::Color color = CellColorConfigs::Active().GetColor(value);
    if (tile.face) {
        tile.face->color = color;
        tile.face->shadowColor = CellColorConfigs::GetShadowColor(color);
    }
    if (tile.label) {
        tile.label->text = GameBlockExtension::To2048String(value);
        tile.label->color = TileInk(color);
    }
}

engine::GameObject* MakeCoin(engine::Transform* parent, const std::string& name, float diameter,
                             Vector2 position) {
    engine::GameObject* coin = Widgets::MakeRect(name, parent, {diameter, diameter}, position);
    Widgets::AddCoinDisc(coin, diameter * 0.08f)->raycastTarget = false;
    Widgets::MakeIcon(coin->transform(), "glyph", Theme::kIconDollar, diameter * 0.58f, Theme::kCoinShadow,
                      {diameter, diameter});
    return coin;
}

CoinPill MakeCoinPill(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 position,
                      Vector2 anchor) {
    CoinPill p;
    p.root = Widgets::MakeRect(name, parent, size, position, anchor);
    engine::Image* bg = Widgets::AddRounded(p.root, Theme::kPanelInset, size.y / 2);
    bg->raycastTarget = false;
    // The coin keeps 8 units from the pill's top, bottom and left edge. For a 240 by 80 pill, d is
    // 64 and x is 8 + 32 - 120 = -80 from the middle.
    const float d = size.y - 16;
    p.coin = MakeCoin(p.root->transform(), "coinIcon", d, {8 + d / 2 - size.x / 2, 0});
    // The text fills what the coin leaves: in that 240 by 80 pill it is 142 wide, centred at 40.
    p.amount = Widgets::MakeText(p.root->transform(), "amount", locale::Untranslated("0"), size.y * 0.56f,
                                 Theme::kTitle, {size.x - d - 34, size.y - 8}, {(d + 8) / 2 + 4, 0});
    return p;
}

engine::Text* MakeCaption(engine::Transform* parent, const std::string& name, locale::Message text,
                          Vector2 size, Vector2 position, float fontSize) {
    engine::Text* t =
        Widgets::MakeText(parent, name, std::move(text), fontSize, Theme::kMuted, size, position);
    return t;
}

}  // namespace GameScreenPieces

}  // namespace twofold
