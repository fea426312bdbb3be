// The main menu: the title on a row of tiles, the player's highest block, coins, a big play button,
// the settings and rate buttons at the top and the bottom bar that opens the feature screens.
#include "gameplay/playfield/background_changed.h"
#include "gameplay/screens/coin_by_ads_button.h"
#include "gameplay/screens/game_screens_builder.h"
#include "gameplay/screens/screen_pieces.h"
#include "gameplay/screens/ui_main_menu.h"
#include "gameplay/screens/ui_main_menu_bar.h"
#include "meta/rating/review_manager.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;
using engine::Vector2;
using Kelvor::UI::UIName;
using namespace GameScreenPieces;

struct MenuEntry {
    const char* name;
    const char* glyph;
    const char* caption;
    UIName screen;
};

constexpr MenuEntry kEntries[] = {
    {"settingButton", kIconCog, "SETTINGS", UIName::Setting},
    {"rateButton", kIconStar, "RATE", UIName::Rate},
    {"statsButton", kIconBarChart, "STATISTICS", UIName::Statistics},
    {"achievementsButton", kIconTrophy, "ACHIEVEMENTS", UIName::Achievements},
    {"challengeButton", kIconCalendar, "DAILY CHALLENGE", UIName::DailyChallenge},
};

// The title, one letter per tile in rising block colours, gently staggered.
void BuildTitle(engine::Transform* parent) {
    const std::string letters = "TWOFOLD";
    constexpr float kTile = 118, kStep = 134;
    engine::GameObject* row = Widgets::MakeRect("title", parent, {kStep * 7, 200}, {0, 640});
    for (size_t i = 0; i < letters.size(); ++i) {
        const float x = (static_cast<float>(i) - 3) * kStep;
        const float y = i % 2 == 0 ? 10.0f : -10.0f;
        Tile t = MakeTile(row->transform(), std::string("letter") + letters[i], kTile, {x, y},
                          BigNumber(static_cast<double>(2 << i), 0));
        t.label->text = std::string(1, letters[i]);
        t.label->fontSize = kTile * 0.6f;
    }
}

}  // namespace

engine::GameObject* BuildMainMenuScreen(engine::Transform* parent) {
    Kelvor::UI::ScreenFrame f =
        Kelvor::UI::BuildFullScreenFrame(parent, UIName::Main, Kelvor::UI::UIType::Scene, {}, true);
    f.screen->backable = false;
    if (auto* bg = f.panel->gameObject()->GetComponent<engine::Image>()) {
        bg->shape = engine::ImageShape::Sprite;  // the theme's backdrop, drawn procedurally
        bg->sprite = "background/default";
        bg->color = engine::Color::White();
        bg->gameObject()->AddComponent<BackgroundChanged>();  // the chosen theme
    }
    auto* menu = f.root->AddComponent<Kelvor::UI::UIMainMenu>();

    CoinPill coins = MakeCoinPill(f.body, "coins", {250, 88}, {-40, -60}, {1, 1});
    coins.amount->gameObject()->set_name("coinText");
    menu->coinText = coins.amount;
    MakeCoinByAdsButton(coins.root->transform(), 76);

    // The menu's pages slide with the bottom bar: the home page holds the title, the best block and
    // Play; each feature's page names it above that feature's popup.
    Kelvor::UI::MainMenuPages pages = Kelvor::UI::BuildMainMenuPages(f.body);
    engine::Transform* home = pages.home;
    BuildTitle(home);
    MakeCaption(home, "subtitle",
                // TRANSLATORS: the main menu's motto: three verbs in capitals, dots between them.
                locale::Msg("SHOOT  ·  MERGE  ·  DOUBLE"), {900, 60}, {0, 470}, 40);

    engine::GameObject* bestBox = Widgets::MakeRect("best", home, {520, 470}, {0, 130});
    Widgets::AddRounded(bestBox, engine::Color(0.05f, 0.04f, 0.16f, 0.5f), 56)->raycastTarget = false;
    // The record of every game above, the game in progress (or the last start's block) below.
    MakeCaption(bestBox->transform(), "bestCaption", locale::Msg("BEST BLOCK"), {460, 56}, {0, 180}, 40);
    Tile best = MakeTile(bestBox->transform(), "bestBlock", 220, {0, 20}, BigNumber(2, 0));
    menu->bestBlockImage = best.face;
    menu->bestBlockText = best.label;
    MakeCaption(bestBox->transform(), "thisGameCaption", locale::Msg("THIS GAME"), {250, 56}, {-60, -170},
                34);
    Tile current = MakeTile(bestBox->transform(), "hiBlock", 84, {130, -170}, BigNumber(2, 0));
    menu->hiBlockImage = current.face;
    menu->hiBlockText = current.label;

    // TRANSLATORS: starts a game (the main menu's big button and the popups before a game).
    locale::Message playLabel = locale::MsgC("button", "PLAY");
    engine::Button* play =
        Widgets::MakeButton(home, "tapTopPlay", std::move(playLabel), {660, 210}, {0, -300});
    if (auto* l = play->transform()->Find("label"))
        if (auto* t = l->gameObject()->GetComponent<engine::Text>()) {
            t->fontSize = 92;
            l->SetAnchoredPosition({60, 0});  // clear of the play icon
            l->SetSizeDelta({400, 170});
        }
    Widgets::MakeIcon(play->transform(), "icon", kIconPlay, 78, Theme::kTitle, {110, 110}, {-200, 0});
    menu->tapTopPlay = play;

    // Round buttons at the top left, across from the coins.
    constexpr float kRound = 104, kStep = 128;
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        const MenuEntry& e = kEntries[i];
        const Vector2 at{-470 + kStep * static_cast<float>(i), 856};
        engine::Button* b =
            Widgets::MakeButton(f.body, e.name, {}, {kRound, kRound}, at, Widgets::ButtonStyle::Close);
        if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->color = Theme::kSecondary;
        if (auto* icon = b->transform()->Find("icon"))
            if (auto* t = icon->gameObject()->GetComponent<engine::Text>()) {
                t->text = e.glyph;
                t->fontSize = kRound * 0.42f;
            }
        if (e.screen == UIName::Rate) {
            b->gameObject()->AddComponent<UIRateButton>()->button = b;
        } else {
            auto* opener = b->gameObject()->AddComponent<Kelvor::UI::UIShowPopupButton>();
            opener->UIName = e.screen;
            opener->button = b;
        }
    }
    Kelvor::UI::BuildMainMenuBar(f.body, pages.pages);
    return f.root;
}

}  // namespace twofold
