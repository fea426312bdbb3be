/*
 * Builds the daily-reward popup and redraws it from DailyReward's state. BuildDailyRewardScreen
 * lays out one tile per ladder entry, the claim buttons and the focus frame; Refresh then derives
 * each tile's look from the current position and the claimed flag. Taps lead to DailyReward's
 * static claim methods, and the popup, while enabled, hears of a success through OnClaimSuccess
 * and refreshes. The doubled claim runs only from a video's success callback.
 */
#include "meta/daily_reward/ui_daily_reward.h"

#include <algorithm>
#include <cmath>

#include "events/game_event_manager.h"
#include "flow/startup/loading.h"
#include "locale/number_style.h"
#include "meta/daily_reward/daily_reward.h"
#include "sdk/ads/ads_manager.h"
#include "ui/frames/screen_frames.h"
#include "ui/manager/ui_manager.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;
using engine::Vector2;
using Kelvor::UI::UIManager;

namespace {

constexpr const char* kIconGift = "\xef\x81\xab";

void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

// The mark and the gift exclude each other, so a tile shows one or the other.
void UIDailyRewardButton::SetState(State s) {
    state = s;
    SetShown(claimedMark.Get(), s == State::Claim);
    SetShown(giftIcon.Get(), s != State::Claim);
}

// The claim buttons have to be assigned by now, since no later step hooks them. onClaim_ is made
// once so that OnEnable and OnDisable add and remove the same delegate.
void UIDailyReward::Awake() {
    engine::Ref<UIDailyReward> self(this);
    if (engine::Button* b = clampButton.Get())
        claimClick_ = b->onClick.Add([] { DailyReward::ClaimToDay(); });
    if (engine::Button* b = clampX2Button.Get())
        doubleClick_ = b->onClick.Add([self] {
            if (UIDailyReward* p = self.Get()) p->ClaimDoubled();
        });
    onClaim_ = engine::Delegate<void(bool)>::FromCallable([self](bool) {
        if (UIDailyReward* p = self.Get()) p->Refresh();
    });
}

void UIDailyReward::OnEnable() {
    if (DailyReward* d = DailyReward::Instance()) d->rewardData->OnClaimSuccess.Add(onClaim_);
    Refresh();
}

void UIDailyReward::OnDisable() {
    if (DailyReward* d = DailyReward::Instance()) d->rewardData->OnClaimSuccess.Remove(onClaim_);
}

void UIDailyReward::OnDestroy() {
    if (engine::Button* b = clampButton.Get()) b->onClick.Remove(claimClick_);
    if (engine::Button* b = clampX2Button.Get()) b->onClick.Remove(doubleClick_);
}

// Leaves the popup as it is without tiles or a running DailyReward.
void UIDailyReward::Refresh() {
    DailyReward* reward = DailyReward::Instance();
    const int n = static_cast<int>(rewardButtons.size());
    if (!reward || n == 0) return;
    const DailyRewardData& data = *reward->rewardData;
    const int p = data.claimToDayIndex;
    // Past the end of the ladder the last tile stays the focus: with seven tiles, position 9 gives
    // 6.
    const int focus = p >= n ? n - 1 : std::max(p, 0);
    for (int i = 0; i < n; ++i) {
        UIDailyRewardButton* b = rewardButtons[i].Get();
        if (!b) continue;
        // With seven tiles and position 3, tiles 0 to 2 are claimed, and tile 3 joins them after
        // the claim. At position 7, tiles 0 to 5 are claimed but the last stays open, because it
        // pays again on later days; claiming today marks it too.
        const bool claimed = (i < p && i < n - 1) || ((i == p || p >= n) && data.claimToday);
        b->SetState(claimed ? UIDailyRewardButton::State::Claim : UIDailyRewardButton::State::UnClaim);
        // Only today's rung takes a tap: the others would pay another day's reward.
        if (engine::Button* button = b->button.Get()) button->interactable = i == focus && !data.claimToday;
    }
    if (engine::GameObject* frame = forceObject.Get()) {
        const bool final = p >= static_cast<int>(data.datas.size()) - 1 && focus == n - 1;
        frame->transform()->SetSizeDelta(final ? focusFinalSize : focusNormalSize);
        // Today's tile and then the frame behind it are drawn after the other days: a focused
        // tile nearly touches its neighbours, which would hide the frame's sides.
        // (The buttons after the days keep their places: the keys' focus follows this order.)
        if (UIDailyRewardButton* b = rewardButtons[focus].Get()) {
            // Suppose the frame is at 0 and seven days are at 1 to 7: daysEnd is 7. The frame
            // moves to 7, then today's tile takes 7 and pushes the frame to 6, directly behind it.
            // Swapping the two moves would put the frame over the tile.
            int daysEnd = frame->transform()->GetSiblingIndex();
            for (const auto& day : rewardButtons)
                if (day) daysEnd = std::max(daysEnd, day->transform()->GetSiblingIndex());
            frame->transform()->SetSiblingIndex(daysEnd);
            b->transform()->SetSiblingIndex(daysEnd);
        }
    }
    focusIndex_ = focus;
    PlaceFrame();
    if (engine::Button* b = clampButton.Get()) SetShown(b->gameObject(), !data.claimToday);
    if (engine::Button* b = clampX2Button.Get()) SetShown(b->gameObject(), !data.claimToday);
    SetShown(claimedText.Get(), data.claimToday);
}

// Placed again here because the tile's scale can change between two refreshes.
void UIDailyReward::LateUpdate() {
    PlaceFrame();
}

// A tile is its face and the lip drawn below it: the frame rims both evenly, and grows with the
// tile while the keyboard's focus draws it larger.
void UIDailyReward::PlaceFrame() {
    engine::GameObject* frame = forceObject.Get();
    if (!frame || focusIndex_ < 0 || focusIndex_ >= static_cast<int>(rewardButtons.size())) return;
    UIDailyRewardButton* day = rewardButtons[focusIndex_].Get();
    if (!day) return;
    const engine::Vector3 scale = day->transform()->localScale();
    Vector2 at = day->transform()->anchoredPosition();
    // The lip extends the tile to one side, so the common centre lies half the offset away: an
    // offset of -16 at scale 1.5 moves the frame by -12.
    if (const engine::Image* face = day->GetComponent<engine::Image>(); face && face->hasShadow)
        at = at + face->shadowOffset * (0.5f * scale.y);
    frame->transform()->SetAnchoredPosition(at);
    frame->transform()->SetLocalScale(scale);
}

// The claim waits for the success callback, so a failed video leaves the day unclaimed and open
// for another try. Neither callback refers to the popup, so both also work after it has closed; an
// open one is redrawn by the claim's own signal.
void UIDailyReward::ClaimDoubled() {
    AdsManager::ShowVideo(
        [](std::string, double) {
            DailyReward::ClaimToDay2X();
            UIManager::ShowToast(locale::Msg("Double reward collected!"), ToastType::Success, 3);
            Loading::HandleComplete();
            GameEventManager::Raise(GameEventID::Hash("WatchVideoAds"), 1, true);
        },
        [](std::string) {
            UIManager::ShowToast(locale::Msg("The reward could not be given. Please try again."),
                                 ToastType::Error, 3);
            Loading::HandleComplete();
        });
}

// The tiles come from the ladder passed in, while Refresh reads the running DailyReward's data, so
// both need the same entries for tile and position to agree.
engine::GameObject* BuildDailyRewardScreen(engine::Transform* parent, const DailyRewardData& ladder) {
    Kelvor::UI::ScreenFrame f =
        Kelvor::UI::BuildPopupFrame(parent, Kelvor::UI::UIName::DailyReward, locale::Msg("Daily reward"),
                                    {940, Theme::kMenuPopupHeight}, true);
    f.panel->SetAnchoredPosition({0, Theme::kMenuPopupLift});
    auto* popup = f.root->AddComponent<UIDailyReward>();

    // Drawn behind the focused day (Refresh moves it there), so it shows as a glowing rim.
    engine::GameObject* frame = Widgets::MakeRect("focusFrame", f.body, popup->focusNormalSize);
    Widgets::AddRounded(frame, Theme::kAccent, 44)->raycastTarget = false;
    popup->forceObject = frame;

    const int n = static_cast<int>(ladder.datas.size());
    for (int i = 0; i < n; ++i) {
        const DailyRewardData::Data& d = ladder.datas[i];
        const bool wide = i == n - 1 && n % 3 == 1;  // the last day alone on its row
        const Vector2 size = wide ? Vector2{780, 210} : Vector2{240, 270};
        // Columns lie 260 apart and rows 310: with seven entries, entry 4 sits at (0, 60), and 7 %
        // 3 == 1 makes entry 6 a wide tile at (0, -250).
        const Vector2 at =
            wide ? Vector2{0, 370 - 310 * static_cast<float>(i / 3)}
                 : Vector2{-260 + 260 * static_cast<float>(i % 3), 370 - 310 * static_cast<float>(i / 3)};
        engine::Button* b = Widgets::MakeButton(f.body, "dayButton" + std::to_string(i), {}, size, at,
                                                Widgets::ButtonStyle::Secondary);
        auto* day = b->gameObject()->AddComponent<UIDailyRewardButton>();
        day->button = b;
        day->dayIndex = i;
        engine::Transform* t = b->transform();
        // The day's name comes from the ladder's settings, looked up by its English text.
        Widgets::MakeText(t, "name", locale::Msg(d.name), 40, Theme::kBody, {size.x - 20, 60},
                          {0, size.y / 2 - 45});
        day->giftIcon = Widgets::MakeIcon(t, "icon", kIconGift, wide ? 80 : 70, Theme::kCoin, {120, 100},
                                          {wide ? -150.0f : 0.0f, 0})
                            ->gameObject();
        // Truncated as in ClaimData, so the tile shows what a single claim pays: 50.9 reads 50.
        Widgets::MakeText(
            t, "reward", locale::Number(locale::GroupedInteger(static_cast<int>(std::trunc(d.reward)))), 50,
            Theme::kTitle, {size.x - 20, 64}, {wide ? 60.0f : 0.0f, wide ? 0.0f : -size.y / 2 + 50});
        // Created after the name, icon and reward, so its tint lies over them; raycasts pass
        // through the tint to the tile's button.
        engine::GameObject* mark = Widgets::MakeRect("claimedMark", t, size);
        Widgets::AddRounded(mark, engine::Color(0.05f, 0.04f, 0.16f, 0.6f), 40)->raycastTarget = false;
        Widgets::MakeIcon(mark->transform(), "check", Theme::kIconCheck, 110, Theme::kToastIconBadge[2],
                          {160, 120}, wide ? Vector2{size.x / 2 - 110, 0} : Vector2{0, 0});
        mark->SetActive(false);
        day->claimedMark = mark;
        // Captures the index by value; ClaimData checks it against the ladder position before
        // anything is paid.
        b->onClick.Add([i] { DailyReward::ClaimToDay(i); });
        popup->rewardButtons.emplace_back(day);
    }

    popup->clampButton =
        Widgets::MakeButton(f.body, "clampButton", locale::Msg("CLAIM"), {360, Theme::kButtonHeight},
                            {-200, -470}, Widgets::ButtonStyle::Secondary);
    engine::Button* twice = Widgets::MakeButton(f.body, "clampX2Button", locale::Untranslated("x2"),
                                                {360, Theme::kButtonHeight}, {200, -470});
    Widgets::MakeIcon(twice->transform(), "video", Theme::kIconVideo, 56, Theme::kTitle, {90, 90}, {-100, 0});
    if (engine::Transform* label = twice->transform()->Find("label")) {  // clear of the video icon
        label->SetAnchoredPosition({40, 0});
        label->SetSizeDelta({220, 130});
    }
    popup->clampX2Button = twice;
    // Takes the place of the two claim buttons at the same height; Refresh shows either them or
    // this text.
    engine::Text* later = Widgets::MakeText(f.body, "claimedText", locale::Msg("Come back tomorrow!"),
                                            Theme::kBodySize, Theme::kBody, {800, 100}, {0, -470});
    later->gameObject()->SetActive(false);
    popup->claimedText = later->gameObject();
    return f.root;
}

}  // namespace twofold
