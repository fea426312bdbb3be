// The gameplay screen: a floating top bar (pause, score with the best score, coins) and the two
// booster buttons beside the queue, on a clear layer over the board.
#include <algorithm>

#include "gameplay/screens/coin_by_ads_button.h"
#include "gameplay/screens/game_screens_builder.h"
#include "gameplay/screens/player_progress_screens.h"
#include "gameplay/screens/screen_pieces.h"
#include "gameplay/screens/ui_gameplay.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;
using engine::Vector2;
using namespace GameScreenPieces;

// The board fills the middle of the screen and the queue sits under it, a little left of the
// centre: the top bar stays above the board and the boosters beside the queue.
constexpr float kTopBarHeight = 190;
constexpr float kScoreHalfWidth = 150;
constexpr Vector2 kBoosterSize{190, 190};
constexpr Vector2 kTagSize{132, 62};       // a booster's count or price on its corner
// Half of the 190 button is 95, so its face starts 70 units in from the side and 92 above the
// bottom; the swap button mirrors this on the right.
constexpr Vector2 kSmashCentre{165, 187};  // from the lower left corner
constexpr Vector2 kSwapCentre{-165, 187};  // from the lower right corner

engine::Button* RoundIconButton(engine::Transform* parent, const std::string& name, const char* glyph,
                                float diameter, Vector2 position) {
    engine::Button* b =
        Widgets::MakeButton(parent, name, {}, {diameter, diameter}, position, Widgets::ButtonStyle::Close);
    if (auto* icon = b->transform()->Find("icon"))
        if (auto* t = icon->gameObject()->GetComponent<engine::Text>()) {
            t->text = glyph;
            t->fontSize = diameter * 0.42f;
        }
    return b;
}

}  // namespace

UIPlayerItem* MakeBoosterButton(engine::Transform* parent, const std::string& name, const std::string& id,
                                std::shared_ptr<const BoosterDatas> boosters, Vector2 position,
                                const BoosterButtonLook& look, Vector2 anchor) {
    engine::GameObject* go = Widgets::MakeRect(name, parent, look.size, position, anchor);
    go->transform()->SetPivot({0.5f, 0.5f});  // grows about its centre when in focus
    engine::Image* face = Widgets::AddRounded(go, look.primary ? Theme::kAccent : Theme::kSecondary,
                                              look.primary ? Theme::kButtonRadius : look.size.y * 0.26f);
    face->hasShadow = true;
    face->shadowColor = look.primary ? Theme::kAccentShadow : Theme::kSecondaryShadow;
    face->shadowOffset = Theme::kButtonShadowOffset;
    engine::Button* button = Widgets::AddButton(go);
    button->targetGraphic = face;
    go->AddComponent<engine::CanvasGroup>();

    auto* item = go->AddComponent<UIPlayerItem>();
    item->boosterDatas = std::move(boosters);
    item->id = id;
    item->button = button;
    const bool wide = look.size.x > look.size.y * 1.5f;
    const std::string glyph = item->boosterDatas ? [&] {
        auto d = item->boosterDatas->GetItem(id);
        return d ? d->icon : std::string();
    }()
                                                 : std::string();
    if (wide) {
        item->icon =
            Widgets::MakeIcon(go->transform(), "icon", glyph.c_str(), look.size.y * 0.46f, Theme::kTitle,
                              {look.size.y, look.size.y}, {-look.size.x / 2 + look.size.y * 0.62f, 0});
        // From beside the icon to short of the tag on the upper right corner.
        const float left = -look.size.x / 2 + look.size.y * 1.24f + 10;
        const float right = std::min(look.size.x / 2 - 20, look.tagOffset.x - kTagSize.x / 2 - 8);
        engine::Text* caption =
            Widgets::MakeText(go->transform(), "caption", look.caption, Theme::kButtonLabelSize,
                              Theme::kTitle, {right - left, look.size.y - 30}, {(left + right) / 2, 0});
        caption->outline = look.primary;
        caption->outlineColor = engine::Color(0.45f, 0.20f, 0, 0.45f);
    } else {
        item->icon =
            Widgets::MakeIcon(go->transform(), "icon", glyph.c_str(), look.size.y * 0.42f, Theme::kTitle,
                              {look.size.x, look.size.y * 0.55f}, {0, look.size.y * 0.1f});
        Widgets::MakeText(go->transform(), "caption", look.caption, look.size.y * 0.17f, Theme::kBody,
                          {look.size.x - 24, look.size.y * 0.22f}, {0, -look.size.y * 0.31f});
    }

    // The tag: the owned count, or the price with a coin stuck on its left end.
    engine::GameObject* tag = Widgets::MakeRect("tag", go->transform(), kTagSize, look.tagOffset);
    engine::Image* tagFace = Widgets::AddRounded(tag, Theme::kToastBackground[3], 31);
    tagFace->hasShadow = true;
    tagFace->shadowColor = Theme::kPanelShadow;
    tagFace->shadowOffset = {0, -5};
    tagFace->raycastTarget = false;
    item->coinIcon = MakeCoin(tag->transform(), "coinIcon", 58, {-66, 0});
    engine::Text* amount =
        Widgets::MakeText(tag->transform(), "textAmount", {}, 38, Theme::kTitle, {96, 52}, {8, 0});
    item->textAmount = amount;
    return item;
}

engine::GameObject* BuildGameplayScreen(engine::Transform* parent,
                                        std::shared_ptr<const BoosterDatas> boosters, float bottomReserve) {
    using Kelvor::UI::UIName;
    using Kelvor::UI::UIType;
    // Clear: the board is drawn below the canvas; taps that miss the buttons reach it.
    Kelvor::UI::ScreenFrame f =
        Kelvor::UI::BuildFullScreenFrame(parent, UIName::Gameplay, UIType::Scene, {}, false);
    f.screen->backable = false;
    auto* hud = f.root->AddComponent<UIGameplay>();

    // Top bar.
    engine::GameObject* top = Widgets::MakeRect("topUI", f.body, {1040, kTopBarHeight}, {0, -14}, {0.5f, 1});
    engine::Image* bar = Widgets::AddRounded(top, engine::Color(0.05f, 0.04f, 0.16f, 0.62f), 48);
    bar->raycastTarget = false;
    hud->topUI = top;
    engine::Transform* topT = top->transform();

    engine::Button* pause = RoundIconButton(topT, "pauseButton", kIconPause, 124, {-430, 0});
    hud->pauseButton = pause;
    hud->pauseGroup = pause->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Button* close = RoundIconButton(topT, "closeButton", Theme::kIconClose, 124, {-430, 0});
    if (auto* img = close->gameObject()->GetComponent<engine::Image>())
        img->color = Theme::kToastBackground[3];
    hud->closeButton = close;
    hud->closeGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();
    AddChallengeBadge(topT);

    // The score keeps to the middle, clear of the pause button and of the coins' "+" (its left edge
    // lies 172 right of the centre); longer scores shrink to fit.
    engine::Text* score = Widgets::MakeText(topT, "scoreText", locale::Untranslated("0"), 96, Theme::kTitle,
                                            {2 * kScoreHalfWidth, 110}, {0, 26});
    score->minFontSize = 40;  // the longest score, 9,999,990aa, still fits
    score->outline = true;
    score->outlineColor = engine::Color(0.02f, 0.02f, 0.1f, 0.6f);
    hud->scoreText = score;
    auto* counter = top->AddComponent<BigNumberChangedToString>();
    counter->text = score;
    counter->duration = 0.5f;
    counter->format = "#,0";  // no leading zero below 10
    counter->powFormat = -4;
    hud->scoreCounter = counter;

    Widgets::MakeIcon(topT, "crown", kIconTrophy, 38, Theme::kCoin, {50, 50}, {-96, -56});
    // From beside the crown to short of the "+", like the score.
    engine::Text* best = Widgets::MakeText(topT, "hiScoreText", locale::Untranslated("0"), 40, Theme::kBody,
                                           {220, 52}, {46, -56}, engine::TextAnchor::MiddleLeft);
    hud->hiScoreText = best;

    CoinPill coins = MakeCoinPill(topT, "coins", {236, 84}, {-26, 0}, {1, 0.5f});
    coins.amount->gameObject()->set_name("coinText");
    hud->coinText = coins.amount;
    MakeCoinByAdsButton(coins.root->transform(), 72);

    // Boosters.
    BoosterButtonLook look;
    look.size = kBoosterSize;
    // TRANSLATORS: the boosters' names under their icons: about 7 capitals fit.
    look.caption = locale::Msg("SMASH");
    // Beside the queue, which the playfield view lifts above the reserved strip.
    const float lift = bottomReserve * (1 - kSmashCentre.y / engine::kReferenceCanvasSize.y);
    UIPlayerItem* smash = MakeBoosterButton(f.body, "smashButton", "Smash", boosters,
                                            kSmashCentre + Vector2{0, lift}, look, {0, 0});
    look.caption = locale::Msg("SWAP");
    UIPlayerItem* swap = MakeBoosterButton(f.body, "swapButton", "Swap", boosters,
                                           kSwapCentre + Vector2{0, lift}, look, {1, 0});
    hud->smashButton = smash;
    hud->swapButton = swap;
    hud->smashGroup = smash->GetComponent<engine::CanvasGroup>();
    hud->swapGroup = swap->GetComponent<engine::CanvasGroup>();

    // What to do during a pick, in the queue's place (the queue is put away meanwhile).
    engine::GameObject* hint =
        Widgets::MakeRect("pickHint", f.body, {340, 190}, {0, kSmashCentre.y + lift}, {0.5f, 0});
    hint->transform()->SetPivot({0.5f, 0.5f});
    auto* hintGroup = hint->AddComponent<engine::CanvasGroup>();
    hintGroup->alpha = 0;
    hintGroup->blocksRaycasts = false;
    // Narrower than the gap between the boosters, so it keeps clear of a focused one and its badge.
    engine::Text* hintText = Widgets::MakeText(hint->transform(), "text", {}, 44, Theme::kTitle, {300, 180});
    hintText->wrap = true;
    hud->pickHint = hintText;
    hud->pickHintGroup = hintGroup;
    return f.root;
}

}  // namespace twofold
