// The gameplay popups: next target, new range, continue, game over and the start-block picker, in
// the popup frame of the screen kit (dimmed backdrop, rounded panel, title, one accent button).
#include <algorithm>

#include "base/numbers/game_block_extension.h"
#include "flow/game/game_manager.h"
#include "gameplay/screens/game_screens_builder.h"
#include "gameplay/screens/screen_pieces.h"
#include "gameplay/screens/ui_button_block.h"
#include "gameplay/screens/ui_gameover.h"
#include "gameplay/screens/ui_new_queue_block.h"
#include "gameplay/screens/ui_start_block.h"
#include "gameplay/screens/ui_target_block.h"
#include "gameplay/screens/ui_wait_gameover.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;
using engine::Vector2;
using Kelvor::UI::ScreenFrame;
using Kelvor::UI::UIName;
using namespace GameScreenPieces;

// The panel's one main button, on its lower edge as in the dialog.
engine::Button* BottomButton(const ScreenFrame& f, const std::string& name, locale::Message label,
                             float width = 560, Widgets::ButtonStyle style = Widgets::ButtonStyle::Primary,
                             float y = 70) {
    // The position {0, y} is meant for the anchors and pivot set just below: with both on the
    // lower edge, y is the gap between the panel's bottom and the button's bottom, whatever the
    // panel's height.
    engine::Button* b =
        Widgets::MakeButton(f.panel, name, std::move(label), {width, Theme::kButtonHeight}, {0, y}, style);
    b->transform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    b->transform()->SetPivot({0.5f, 0});
    return b;
}

// A round badge with a glyph at a tile's upper right corner.
void CornerBadge(engine::Transform* tile, float tileSize, const char* glyph, engine::Color color) {
    // The badge scales with the tile and hangs over its corner. For a 250 tile it is 85 across and
    // centred 125 - 17 = 108 from the tile's centre both ways, so it reaches 150.5, about 25 past
    // the edge.
    const float d = tileSize * 0.34f;
    engine::GameObject* badge =
        Widgets::MakeRect("badge", tile, {d, d}, {tileSize / 2 - d * 0.2f, tileSize / 2 - d * 0.2f});
    auto* image = badge->AddComponent<engine::Image>();
    image->shape = engine::ImageShape::Circle;
    image->color = color;
    image->hasShadow = true;
    image->shadowColor = Theme::kPanelShadow;
    image->shadowOffset = {0, -5};
    image->raycastTarget = false;
    Widgets::MakeIcon(badge->transform(), "glyph", glyph, d * 0.5f, Theme::kTitle, {d, d});
}

}  // namespace

// Builds the target popup and wires its parts into UITargetBlock. MilestonePopups::Show later
// finds that component on the shown screen to replace the confirm action, so it has to stay on the
// object that the screen manager shows.
engine::GameObject* BuildTargetBlockScreen(engine::Transform* parent) {
    ScreenFrame f = Kelvor::UI::BuildPopupFrame(parent, UIName::NextBlock, locale::Msg("Next target"),
                                                {860, 1000}, false);
    f.screen->backable = false;  // the game waits for its confirmation
    auto* popup = f.root->AddComponent<UITargetBlock>();
    MakeCaption(f.body, "caption", locale::Msg("MERGE YOUR WAY UP TO"), {740, 60}, {0, 250}, 42);
    // 512 is only the face the tile is built with. MilestonePopups::Show passes this popup no
    // number, unlike the new-range popup, so the component keeps the face and label for changing
    // it.
    Tile tile = MakeTile(f.body, "block", 320, {0, 20}, BigNumber(512, 0));
    popup->blockImage = tile.face;
    popup->targetText = tile.label;
    popup->playButton = BottomButton(f, "playButton", locale::MsgC("button", "PLAY"));
    popup->SetOkClick({});  // until the game hands over its confirm action, the button just closes
    return f.root;
}

engine::GameObject* BuildNewQueueBlockScreen(engine::Transform* parent) {
    ScreenFrame f = Kelvor::UI::BuildPopupFrame(parent, UIName::NewQueueBlock, locale::Msg("New range"),
                                                {900, 1000}, false);
    f.screen->backable = false;
    auto* popup = f.root->AddComponent<UINewQueueBlock>();
    MakeCaption(f.body, "caption", locale::Msg("BIGGER BLOCKS FROM NOW ON"), {780, 60}, {0, 250}, 42);
    // Tiles centred at -210 and 210 and 250 wide leave a gap from -85 to 85, where the 110-wide
    // arrow fits. Change the two constants together, or the arrow runs into the tiles.
    constexpr float kTile = 250, kOffset = 210;
    // The component gets the same offset the tiles are placed with, so its idea of the pair's
    // layout can't drift from this one.
    popup->pairOffset = kOffset;

    // The 2 here and the 128 below are starting faces; MilestonePopups::Show hands over the
    // removed and added blocks through SetValues. Badge and caption are children of their tile, so
    // they move and hide with it.
    Tile removed = MakeTile(f.body, "remove", kTile, {-kOffset, 10}, BigNumber(2, 0));
    CornerBadge(removed.root->transform(), kTile, kIconTrash, Theme::kToastBackground[3]);
    MakeCaption(removed.root->transform(), "removeCaption", locale::Msg("NO MORE"), {300, 50},
                {0, -kTile / 2 - 60}, 36);
    // The arrow belongs to the removed tile: with no removed block, no arrow.
    Widgets::MakeIcon(removed.root->transform(), "arrow", kIconArrowRight, 72, Theme::kMuted, {110, 110},
                      {kOffset, 0});
    popup->remove = removed.face;
    popup->removeValueText = removed.label;

    Tile added = MakeTile(f.body, "addNew", kTile, {kOffset, 10}, BigNumber(128, 0));
    CornerBadge(added.root->transform(), kTile, kIconPlus, Theme::kToastIconBadge[2]);
    MakeCaption(added.root->transform(), "addNewCaption", locale::Msg("NEW BLOCK"), {300, 50},
                {0, -kTile / 2 - 60}, 36);
    popup->addNew = added.face;
    popup->addNewValueText = added.label;

    popup->OKButton = BottomButton(f, "OKButton", locale::Msg("OK"));
    popup->SetOkClick({});
    return f.root;
}

// Builds the last-chance popup: a smash button made by the same MakeBoosterButton as the one on
// the gameplay screen, above a button to decline. Both end up in UIWaitGameover, which also gets
// the frame's screen.
engine::GameObject* BuildWaitGameoverScreen(engine::Transform* parent,
                                            std::shared_ptr<const BoosterDatas> boosters) {
    ScreenFrame f = Kelvor::UI::BuildPopupFrame(parent, UIName::WaitGameOver, locale::Msg("No more space!"),
                                                {880, 1040}, false);
    f.screen->backable = false;
    auto* popup = f.root->AddComponent<UIWaitGameover>();
    popup->UIObject = f.screen;
    Widgets::MakeIcon(f.body, "icon", kIconGavel, 150, Theme::kAccent, {220, 200}, {0, 230});
    engine::Text* message = Widgets::MakeText(f.body, "message", locale::Msg("Smash a block to keep playing"),
                                              Theme::kBodySize, Theme::kBody, {760, 80}, {0, 90});
    message->bold = false;

    // At 600 by 160 the width is over 1.5 times the height, so MakeBoosterButton puts the caption
    // beside the glyph. The caption must end short of the tag: with the tag at 240 it runs from
    // -91.6 to 166, about 258 wide, while the default offset of 72 would leave it only about 90.
    BoosterButtonLook look;
    look.size = {600, 160};
    look.primary = true;
    look.caption = locale::Msg("SMASH");
    look.tagOffset = {240, 72};
    popup->playerItem =
        MakeBoosterButton(f.body, "smashButton", "Smash", std::move(boosters), {0, -70}, look);
    // As wide as the smash button, but in the secondary style, so the accent face stays with the
    // choice that continues the game.
    popup->nothanksButton =
        BottomButton(f, "nothanksButton", locale::Msg("NO THANKS"), 600, Widgets::ButtonStyle::Secondary);
    return f.root;
}

// Builds the result popup with zeros for both scores; UIGameover receives the texts, the sticker
// and the button to fill in and drive.
engine::GameObject* BuildGameoverScreen(engine::Transform* parent) {
    ScreenFrame f =
        Kelvor::UI::BuildPopupFrame(parent, UIName::Gameover, locale::Msg("Game over"), {880, 1080}, false);
    f.screen->backable = false;
    f.screen->onBack = [] { GameManager::Main(); };  // the game is over and stored: home
    auto* screen = f.root->AddComponent<UIGameover>();
    screen->UIObject = f.screen;
    MakeCaption(f.body, "scoreCaption", locale::Msg("SCORE"), {400, 56}, {0, 276}, 42);
    engine::Text* score = Widgets::MakeText(f.body, "scoreText", locale::Untranslated("0"), 130,
                                            Theme::kTitle, {760, 170}, {0, 160});
    score->outline = true;
    score->outlineColor = engine::Color(0.02f, 0.02f, 0.1f, 0.5f);
    screen->scoreText = score;

    engine::GameObject* bestBox = Widgets::MakeRect("best", f.body, {560, 190}, {0, -60});
    Widgets::AddRounded(bestBox, Theme::kPanelInset, 40)->raycastTarget = false;
    Widgets::MakeIcon(bestBox->transform(), "crown", kIconTrophy, 54, Theme::kCoin, {80, 70}, {-110, 42});
    MakeCaption(bestBox->transform(), "bestCaption", locale::Msg("BEST"), {200, 56}, {20, 42}, 40);
    screen->hiScoreText = Widgets::MakeText(bestBox->transform(), "hiScoreText", locale::Untranslated("0"),
                                            62, Theme::kCoin, {500, 84}, {0, -40});
    // Shown under the previous best when this game's score beat it.
    // A sticker on the best box's upper right corner.
    engine::GameObject* newBest = Widgets::MakeRect("newBest", f.body, {250, 62}, {230, 40});
    // The sticker is a child of the body, not of the best box, and comes after it so that it draws
    // on top. It spans 105 to 355 across and 9 to 71 up, covering the box's corner at (280, 35).
    Widgets::AddRounded(newBest, engine::Color(0.93f, 0.25f, 0.42f, 1), 31)->raycastTarget = false;
    Widgets::MakeText(newBest->transform(), "label", locale::Msg("NEW BEST!"), 34, Theme::kTitle, {236, 56});
    // Hidden from the start, so a game without a record needs no extra step; the component holds
    // the object to show it.
    newBest->SetActive(false);
    screen->newBest = newBest;

    engine::Button* play = BottomButton(f, "playButton", locale::Msg("PLAY AGAIN"), 600);
    // Makes room for the play icon. Centred, the 440-wide label would begin at -220, right on the
    // icon's centre; moved 36 to the right it begins at -184.
    if (auto* l = play->transform()->Find("label")) {
        l->SetAnchoredPosition({36, 0});
        l->SetSizeDelta({440, 120});
    }
    Widgets::MakeIcon(play->transform(), "icon", kIconPlay, 52, Theme::kTitle, {80, 80}, {-220, 0});
    screen->playButton = play;
    return f.root;
}

// Builds the picker from the given choices, one UIButtonBlock per choice in the same order, laid
// out as a centred row. An empty list still gives a valid popup with the frame and the play button
// but no choices.
engine::GameObject* BuildStartBlockScreen(engine::Transform* parent, const StartBlockChoices& choices) {
    ScreenFrame f = Kelvor::UI::BuildPopupFrame(parent, UIName::StartBlock, locale::Msg("Start block"),
                                                {1000, 920}, false);
    f.screen->backable = false;
    f.screen->onBack = [] { GameManager::Main(); };  // no game has started: home
    auto* picker = f.root->AddComponent<UIStartBlock>();
    MakeCaption(f.body, "caption", locale::Msg("CHOOSE YOUR FIRST BLOCK"), {860, 60}, {0, 220}, 42);

    const size_t n = choices.choices.size();
    // Up to four choices keep the full 184 slot; from five on, the slots shrink so the row stays
    // within 900 of the 1000-wide panel. Five give slots of 180 and tiles of 146. The check on n
    // avoids dividing by zero.
    const float slot = n > 0 ? std::min(184.0f, 900.0f / static_cast<float>(n)) : 184;
    const float tile = slot - 34;
    const float rowY = 10;
    // The selection frame first: drawn behind the choices, with room for a choice the keyboard's
    // focus draws larger.
    const Vector2 choiceSize{tile + 10, tile + 100};
    engine::GameObject* frame =
        Widgets::MakeRect("force", f.body, choiceSize * Theme::kFocusScale + Vector2{12, 12}, {0, rowY});
    engine::Image* frameImage = Widgets::AddRounded(frame, Theme::kAccent, tile * 0.28f);
    frameImage->raycastTarget = false;
    // The frame starts at the row's centre and shares rowY with the choices, so only its x has to
    // change to reach one of them.
    picker->force = frame->transform();

    for (size_t i = 0; i < n; ++i) {
        const StartBlockChoice& c = choices.choices[i];
        // Centres the row on 0: five choices in slots of 180 land at -360, -180, 0, 180 and 360.
        // The unsigned n - 1 can't wrap, since the loop body runs only when n is at least 1.
        const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * slot;
        // The name comes from the value, so two choices of equal value would share one object
        // name.
        const std::string name = "blockButton" + GameBlockExtension::To2048String(c.value);
        engine::GameObject* go = Widgets::MakeRect(name, f.body, choiceSize, {x, rowY});
        auto* hit = go->AddComponent<engine::Image>();
        hit->color = engine::Color(0, 0, 0, 0);  // takes the tap over tile and tag
        Tile t = MakeTile(go->transform(), "tile", tile, {0, 36}, c.value);
        engine::Button* button = Widgets::AddButton(go);
        // The button's target graphic is the visible tile face, as the image that takes the tap is
        // fully transparent.
        button->targetGraphic = t.face;

        // Sits under the tile, inside the tap area. With a 146 tile the area spans -123 to 123,
        // the tile -37 to 109 and the tag -110 to -60.
        engine::GameObject* tag =
            Widgets::MakeRect("priceTag", go->transform(), {tile + 6, 50}, {0, -tile / 2 - 12});
        Widgets::AddRounded(tag, Theme::kPanelInset, 25)->raycastTarget = false;
        engine::GameObject* coin = MakeCoin(tag->transform(), "priceCoin", 40, {-tile / 2 + 22, 0});
        // A price above zero moves 18 right to clear the coin: with a 146 tile the coin ends at
        // -31 and the text begins at -30. A free choice has its text centred.
        engine::Text* price = Widgets::MakeText(tag->transform(), "textPrice", {}, 32, Theme::kCoin,
                                                {tile - 50, 44}, {c.price > 0 ? 18.0f : 0.0f, 0});

        auto* block = go->AddComponent<UIButtonBlock>();
        block->blockImage = t.face;
        block->blockText = t.label;
        block->button = button;
        block->textPrice = price;
        block->priceCoin = coin;
        block->price = c.price;
        block->blockValue = c.value;
        picker->buttons.emplace_back(block);
    }
    picker->playButton = BottomButton(f, "playButton", locale::MsgC("button", "PLAY"));
    return f.root;
}

}  // namespace twofold
