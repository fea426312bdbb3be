/*
 * Builds the pause popup and connects its buttons to the game flow. BuildPauseScreen lays out the
 * frame, makes the three buttons and stores them in a UIPause component, whose Awake attaches the
 * click handlers. Resume and restart go straight to GameManager, while home passes through OnHome,
 * which also counts the presses.
 */
#include "gameplay/screens/ui_pause.h"

#include "flow/game/game_manager.h"
#include "sdk/ads/ads_manager.h"
#include "ui/frames/screen_frames.h"
#include "ui/manager/ui_manager.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Kelvor::UI {

namespace {
// FontAwesome 4.7, UTF-8.
constexpr const char* kIconHome = "\xef\x80\x95";     // home
constexpr const char* kIconRestart = "\xef\x80\xa1";  // refresh
constexpr const char* kIconResume = "\xef\x81\x8b";   // play
}  // namespace

// A missing button is skipped without a message, so the three references must be set before this
// runs or the button stays dead.
void UIPause::Awake() {
    if (auto* b = homeButton.Get()) b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIPause::OnHome));
    if (auto* b = playButton.Get()) b->onClick.Add([] { GameManager::Pause(); });
    if (auto* b = restartButton.Get()) b->onClick.Add([] { GameManager::Restart(true); });
}

void UIPause::OnHome() {
    GameManager::Main();  // the main-menu state and its screen
    ++homeCount;
    // The count has already gone up: the third press tests 3 and shows nothing, the fourth tests 4
    // and shows an ad, the fifth fails the even test. A rebuilt panel counts from 0 again.
    if (homeCount >= 4 && homeCount % 2 == 0) AdsManager::ShowInterstitialAd();
}

namespace {

// A wide button with a glyph before its label.
engine::Button* IconButton(engine::Transform* parent, const std::string& name, locale::Message label,
                           const char* glyph, float y, Widgets::ButtonStyle style) {
    engine::Button* b =
        Widgets::MakeButton(parent, name, std::move(label), {620, Theme::kButtonHeight}, {0, y}, style);
    // The label moves 40 to the right and narrows to 460, which leaves the button's left end to
    // the glyph centred at -220.
    if (auto* l = b->transform()->Find("label")) {
        l->SetAnchoredPosition({40, 0});
        l->SetSizeDelta({460, 120});
    }
    Widgets::MakeIcon(b->transform(), "icon", glyph, 60, Theme::kTitle, {90, 90}, {-220, 0});
    return b;
}

}  // namespace

engine::GameObject* BuildPauseScreen(engine::Transform* parent) {
    ScreenFrame f =
        BuildPopupFrame(parent, UIName::Pause, locale::Msg("Paused"), {800, 900}, /*withClose=*/false);
    f.screen->backable = false;  // the game waits for its hide to resume
    auto* pause = f.root->AddComponent<UIPause>();
    pause->playButton = IconButton(f.body, "playButton", locale::Msg("RESUME"), kIconResume, 170,
                                   Widgets::ButtonStyle::Primary);
    pause->restartButton = IconButton(f.body, "restartButton", locale::Msg("RESTART"), kIconRestart, -15,
                                      Widgets::ButtonStyle::Secondary);
    pause->homeButton = IconButton(f.body, "homeButton", locale::Msg("HOME"), kIconHome, -200,
                                   Widgets::ButtonStyle::Secondary);
    return f.root;
}

}  // namespace Kelvor::UI

}  // namespace twofold
