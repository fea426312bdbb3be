/*
 * Runs one spin as a loop of three states and builds the panel it lives on. A press clamps the
 * wheel, the wheel's OnClamp brings the multiplier to Stopped, the video is asked for, and its end
 * leads to Paid or back to Rolling. Show is the one place that sets the state, together with the
 * label, icon, colour and button, so these cannot drift apart. SyncRoll separately brings the
 * wheel's motion in line with the state and visibility, and has to run after a change of either.
 */
#include "meta/shop/ui_lucky_spin.h"

#include <cmath>

#include "engine/tween/tween.h"
#include "ui/loading/ui_coin_fx.h"
#include "ui/manager/ui_manager.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;
using engine::Vector2;
using Kelvor::UI::UIManager;
using Kelvor::UI::UIMultiReward;

namespace {

// The number is the base amount, not the winnings: the multiplier is still open while the bar
// moves.
locale::Message RollingStatus(int base) {
    return locale::MsgN("Stop it to win {count} coin times the multiplier",
                        "Stop it to win {count} coins times the multiplier", base);
}

}  // namespace

// The product is taken in double and a half rounds away from zero: 25 coins at 1.5 give 37.5, so
// 38. The result feeds both the status text and the amount asked of the video flow, so the two
// agree.
int UILuckySpin::Payout(int base, float multi) {
    return static_cast<int>(std::lround(static_cast<double>(base) * multi));
}

const char* UILuckySpin::StateName(State s) {
    switch (s) {
        case State::Rolling:
            return "Rolling";
        case State::Watching:
            return "Watching";
        case State::Paid:
            return "Paid";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new state lacks a name.
    return "Rolling";
}

// Both callbacks hold a Ref and look the panel up again when they fire, so one that outlives the
// panel does nothing. The handles returned by Add are kept because OnDestroy needs them to
// unsubscribe.
void UILuckySpin::Awake() {
    engine::Ref<UILuckySpin> self(this);
    if (engine::Button* b = stopButton.Get())
        click_ = b->onClick.Add([self] {
            if (UILuckySpin* p = self.Get()) p->Press();
        });
    if (UIMultiReward* w = wheel.Get())
        clamp_ = w->OnClamp.Add([self](float multi) {
            if (UILuckySpin* p = self.Get()) p->Stopped(multi);
        });
    // Sets the texts and state but leaves the bar's motion to Start and OnEnable, which call
    // SyncRoll.
    Show(State::Rolling, RollingStatus(baseCoins));
}

void UILuckySpin::Start() {
    SyncRoll();
}

void UILuckySpin::OnDestroy() {
    if (engine::Button* b = stopButton.Get()) b->onClick.Remove(click_);
    if (UIMultiReward* w = wheel.Get()) w->OnClamp.Remove(clamp_);
}

void UILuckySpin::OnEnable() {
    // A shop opened again after a payout offers a fresh spin.
    if (state_ == State::Paid) RollAgain(RollingStatus(baseCoins));
    // Needed also when the state was Rolling all along, since OnDisable stopped the sweep. After
    // the RollAgain above, it finds the bar already in the wanted motion.
    SyncRoll();
}

void UILuckySpin::SetInView(bool inView) {
    inView_ = inView;
    SyncRoll();
}

// Compares the wanted motion with the actual one and acts only on a difference, so repeated calls
// do not restart a sweep under way. While Watching or Paid it leaves the wheel alone, which keeps
// the bar at its stop. On a disabled panel it also does nothing; the next OnEnable catches up.
void UILuckySpin::SyncRoll() {
    UIMultiReward* w = wheel.Get();
    if (!w || state_ != State::Rolling || !isActiveAndEnabled()) return;
    const bool rolling = w->IsRolling();
    if (inView_ && !rolling)
        w->StartRoll();
    else if (!inView_ && rolling)
        engine::tween::Kill(w);
}

// A panel closed while Watching keeps its state, so the video's end is still accepted by
// VideoEnded.
void UILuckySpin::OnDisable() {
    // Nobody sees a closed shop's bar: its sweep (tagged with the wheel) rests until it opens again.
    if (UIMultiReward* w = wheel.Get(); w && state_ == State::Rolling) engine::tween::Kill(w);
}

// The same button stops the bar or, after a payout, starts a new spin. While Watching neither
// branch applies, so a press that gets through cannot ask for a second video.
void UILuckySpin::Press() {
    UIMultiReward* w = wheel.Get();
    if (!w) return;
    if (state_ == State::Rolling)
        w->Clamp();
    else if (state_ == State::Paid)
        RollAgain(RollingStatus(baseCoins));
}

void UILuckySpin::Stopped(float multi) {
    // A clamp reported outside Rolling is dropped, so one spin cannot ask for two videos.
    if (state_ != State::Rolling) return;
    const int coins = Payout(baseCoins, multi);
    // Watching has to be set before the video is asked for: if the callback came at once,
    // VideoEnded would otherwise find Rolling and drop the result.
    Show(State::Watching,
         locale::MsgN("Watch the video for {count} coin", "Watch the video for {count} coins", coins));
    engine::Ref<UILuckySpin> self(this);
    // The amount is captured by value, so the toast and lastPayout_ report what this stop promised
    // even if baseCoins changes during the video.
    WatchVideoForCoins(coins, "the lucky spin", [self, coins](VideoEnd how) {
        if (UILuckySpin* p = self.Get()) p->VideoEnded(how, coins);
    });
}

// Accepts one result per video: each case leaves Watching, so a repeated report stops at the first
// check. No coins are added here; the Paid case only records the amount and shows it.
void UILuckySpin::VideoEnded(VideoEnd how, int coins) {
    if (state_ != State::Watching) return;
    switch (how) {
        case VideoEnd::Paid:
            lastPayout_ = coins;
            Kelvor::UI::UICoinFx::Emit(10);
            UIManager::ShowToast(locale::MsgN("+{count} coin!", "+{count} coins!", coins), ToastType::Success,
                                 3);
            Show(State::Paid, locale::MsgN("+{count} coin!", "+{count} coins!", coins));
            break;
        // Shares its status line with NoVideo but adds an error toast, because here a reward was
        // due and could not be given.
        case VideoEnd::Failed:
            UIManager::ShowToast(locale::Msg("The reward could not be given. Please try again."),
                                 ToastType::Error, 3);
            RollAgain(locale::Msg("No video right now: try again"));
            break;
        case VideoEnd::ClosedEarly:
            RollAgain(locale::Msg("Video closed early: no coins"));
            break;
        case VideoEnd::NoVideo:
            RollAgain(locale::Msg("No video right now: try again"));
            break;
    }
}

// Show must come first, since SyncRoll does nothing until the state is Rolling.
void UILuckySpin::RollAgain(const locale::Message& status) {
    Show(State::Rolling, status);
    SyncRoll();
}

void UILuckySpin::Show(State s, const locale::Message& status) {
    state_ = s;
    if (engine::Text* t = statusText.Get()) {
        t->SetMessage(status);
        t->color = s == State::Paid ? Theme::kCoin : Theme::kBody;
    }
    // Only a stop leads to a video; a new spin just sets the bar going.
    const bool video = s != State::Paid;
    if (engine::Text* v = videoIcon.Get()) v->gameObject()->SetActive(video);
    if (engine::Text* t = stopLabel.Get()) {
        t->SetMessage(video ? locale::Msg("STOP") : locale::Msg("SPIN"));
        // The label sits 35 to the right to make room for the icon and returns to the centre when
        // the icon is hidden.
        t->transform()->SetAnchoredPosition({video ? 35.0f : 0.0f, 0});
    }
    if (engine::Button* b = stopButton.Get()) b->interactable = s != State::Watching;
}

// Positions are measured from the panel's centre with y upward, so the edges lie at half the size.
// For 820 x 320, top is 160, the bar is 740 wide at y 25, and the lower row is centred at y -90.
engine::GameObject* BuildLuckySpinPanel(engine::Transform* parent, const LuckySpinConfig& config,
                                        Vector2 size, Vector2 position) {
    engine::GameObject* root = Widgets::MakeRect("luckySpin", parent, size, position);
    Widgets::AddRounded(root, Theme::kSecondary, 40)->raycastTarget = false;
    engine::Transform* t = root->transform();
    const float top = size.y / 2;

    engine::GameObject* coin = Widgets::MakeRect("coin", t, {56, 56}, {-size.x / 2 + 70, top - 48});
    Widgets::AddCoinDisc(coin, 5)->raycastTarget = false;
    Widgets::MakeIcon(coin->transform(), "glyph", Theme::kIconDollar, 34, Theme::kCoinShadow, {56, 56});
    Widgets::MakeText(t, "title", locale::Msg("LUCKY SPIN"), 44, Theme::kTitle, {400, 64},
                      {-size.x / 2 + 315, top - 48}, engine::TextAnchor::MiddleLeft);

    // The bar: one segment per zone, the highest in gold, and a marker the wheel sweeps over them.
    constexpr float kBarHeight = 72, kGap = 6;
    const float barWidth = size.x - 80;
    engine::GameObject* bar = Widgets::MakeRect("spinBar", t, {barWidth, kBarHeight}, {0, top - 135});
    Widgets::AddRounded(bar, Theme::kPanelInset, 24)->raycastTarget = false;
    const engine::Color palette[] = {Theme::kCoin, Theme::kAccent, Theme::kToastIconBadge[2],
                                     Theme::kToastIconBadge[0]};
    const size_t n = config.zones.size();
    for (size_t i = 0; i < n; ++i) {
        // A zone runs from its own percent to the next zone's, the last one to the bar's end, so
        // the zones must be listed in ascending order. On a 740 wide bar a zone from 0 to 0.5 is
        // 364 wide after the gap and centred at -185.
        const float from = config.zones[i].percent;
        const float to = i + 1 < n ? config.zones[i + 1].percent : 1.0f;
        const float width = (to - from) * barWidth - kGap;
        // A zone no wider than the gap is not drawn, though it stays in the list the wheel gets.
        if (width <= 0) continue;
        const float centre = (from + to) / 2 * barWidth - barWidth / 2;
        engine::GameObject* zone = Widgets::MakeRect("zone" + std::to_string(i), bar->transform(),
                                                     {width, kBarHeight - 2 * kGap}, {centre, 0});
        // Colours are counted from the last zone, which takes the first palette entry; zones
        // beyond the palette share its last colour. With five zones the indices from left to right
        // are 3, 3, 2, 1, 0.
        Widgets::AddRounded(zone, palette[std::min(n - 1 - i, std::size(palette) - 1)], 18)->raycastTarget =
            false;
        engine::Text* label =
            Widgets::MakeText(zone->transform(), "label",
                              locale::Untranslated(UIMultiReward::MultiplierText(config.zones[i].multi)), 40,
                              Theme::kTitle, {width - 8, kBarHeight - 2 * kGap});
        label->outline = true;
        label->outlineColor = engine::Color(0.05f, 0.04f, 0.16f, 0.55f);
    }
    engine::GameObject* handleArea = Widgets::MakeStretched("handleArea", bar->transform());
    engine::GameObject* handle = Widgets::MakeRect("marker", handleArea->transform(), {16, 30});
    engine::Image* marker = Widgets::AddRounded(handle, Theme::kTitle, 8);
    marker->hasShadow = true;
    marker->shadowColor = Theme::kPanelShadow;
    marker->shadowOffset = {0, -6};
    marker->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->handleRect = handle->transform();
    slider->interactable = false;  // the wheel moves it, never the pointer

    // At a width of 820 the three parts of this row span -380 to -180, -165 to 125 and 135 to 385,
    // so widening one means moving its neighbours.
    const float bottom = -size.y / 2;
    engine::Text* shown = Widgets::MakeText(t, "multiplier", {}, 96, Theme::kCoin, {200, 110},
                                            {-size.x / 2 + 130, bottom + 70});
    shown->outline = true;
    shown->outlineColor = engine::Color(0.45f, 0.20f, 0, 0.45f);
    engine::Text* status =
        Widgets::MakeText(t, "status", {}, 34, Theme::kBody, {290, 110}, {-size.x / 2 + 390, bottom + 70},
                          engine::TextAnchor::MiddleLeft);
    status->wrap = true;
    engine::Button* stop = Widgets::MakeButton(t, "spinStopButton", locale::Msg("STOP"), {250, 110},
                                               {size.x / 2 - 150, bottom + 70});
    engine::Text* video = Widgets::MakeIcon(stop->transform(), "video", Theme::kIconVideo, 46, Theme::kTitle,
                                            {70, 70}, {-75, 0});
    engine::Transform* labelRect = stop->transform()->Find("label");
    labelRect->SetSizeDelta({150, 90});
    // The same offset Show uses while the icon is visible.
    labelRect->SetAnchoredPosition({35, 0});
    engine::Text* label = labelRect->gameObject()->GetComponent<engine::Text>();

    auto* wheel = root->AddComponent<UIMultiReward>();
    wheel->slider = slider;
    wheel->reward = config.zones;
    wheel->duration = config.duration;
    wheel->ease = engine::Ease::Linear;  // every part of the bar as likely: the zones' widths are their odds
    wheel->textValue = shown;
    // Gives the text a value before the first sweep: the first zone's multiplier, or 1 for an
    // empty list.
    wheel->currentValue = config.zones.empty() ? 1 : config.zones.front().multi;
    shown->text = UIMultiReward::MultiplierText(wheel->currentValue);

    auto* spin = root->AddComponent<UILuckySpin>();
    spin->wheel = wheel;
    spin->stopButton = stop;
    spin->stopLabel = label;
    spin->videoIcon = video;
    spin->statusText = status;
    spin->baseCoins = config.baseCoins;
    return root;
}

}  // namespace twofold
