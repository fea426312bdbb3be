// The daily challenge popup: today's date and whether the next try counts, the last 30 days as a
// small calendar (a day's tile in the colour of its counted try's best block, its score below),
// Play (or Continue for a try in progress) and Share, which copies the last result. A day whose
// best run's replay is kept has a play badge on its tile that plays it.
#include <cmath>
#include <string>
#include <vector>

#include "base/numbers/game_block_extension.h"
#include "engine/time/local_date_time.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/board/board.h"
#include "gameplay/screens/player_progress_screens.h"
#include "gameplay/screens/screen_pieces.h"
#include "meta/challenge/challenge_flow.h"
#include "meta/challenge/daily_challenge.h"
#include "ui/frames/screen_frames.h"
#include "ui/manager/ui_manager.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;
using engine::Vector2;
using Kelvor::UI::UIManager;
using Kelvor::UI::UIName;
using namespace GameScreenPieces;

// Tile i goes to column i % 6 and row i / 6.
constexpr int kColumns = 6;
// Shared by the toasts for sharing and for a replay that will not play.
constexpr float kShareToastSeconds = 1.8f;

// One day's views plus the date they show. The views are made once; the date is set again by each
// OnEnable.
struct CalendarDay {
    Tile tile;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::GameObject> watch;  // shown when the day's replay is kept
    std::string date;                       // the day the tile shows now
};

// The fraction is dropped before shortening, so 99.9 is handled as 99 and is not rounded up.
std::string ShortScore(double v) {
    return GameBlockExtension::To2048String(BigNumber(std::floor(v), 0).compressed());
}

// Repaints the popup from the saved record on each opening. The tiles stay in place while the
// dates move along them, so a tile stands for a distance from today, not for a fixed day.
class UIDailyChallenge : public engine::Component {
  public:
    std::vector<CalendarDay> days;  // oldest first; the last is today
    engine::Ref<engine::Text> date, status;
    engine::Ref<engine::Text> playLabel;

    void OnEnable() override {
        // The clock is read once, so the header, the trimming and the calendar agree on the day
        // even if midnight passes during the repaint.
        const engine::LocalDateTime now = engine::LocalClock::Now();
        DailyChallengeRecord record = DailyChallengeRecord::Load();
        record.Trim(now);
        const std::string today = DailyChallengeRecord::DateOf(now);
        if (engine::Text* t = date.Get()) t->text = today;
        locale::Message line;
        // A try in progress is checked first: a practice try running after today's counted one is
        // finished must read as practice, not as today's score.
        if (record.inProgress())
            line = record.activeCounted ? locale::Msg("Your counted try goes on")
                                        : locale::Msg("Your practice try goes on");
        else if (const ChallengeDay* d = record.Day(today))
            // TRANSLATORS: {score} is a short score such as 1.2K.
            line = d->finished ? locale::Msg("Today: {score} points. More tries are practice")
                                     .With("score", ShortScore(d->score))
                               : locale::Msg("Today's try is taken. More tries are practice");
        else
            line = locale::Msg("One counted try today");
        if (engine::Text* t = status.Get()) t->SetMessage(std::move(line));
        // Uses the same test as the status line, so the button says CONTINUE exactly when that
        // line says a try goes on.
        if (engine::Text* t = playLabel.Get())
            t->SetMessage(record.inProgress() ? locale::Msg("CONTINUE") : locale::MsgC("button", "PLAY"));
        const int n = static_cast<int>(days.size());
        for (int i = 0; i < n; ++i) {
            // Counts back from today: with 30 tiles, index 0 is 29 days ago and index 29 is today.
            const engine::LocalDateTime day = now.AddDays(i - (n - 1));
            const ChallengeDay* d = record.Day(DailyChallengeRecord::DateOf(day));
            // A counted try that was begun but not finished is painted like an unplayed day, with
            // no score.
            const bool played = d && d->finished;
            PaintTile(days[i].tile, played ? BigNumber(d->bestBlock, 0).compressed() : BigNumber::two);
            if (!played) {
                // An unplayed day is no block: its lip goes with its face, not with the 2 block's.
                days[i].tile.face->color = Theme::kPanelInset;
                days[i].tile.face->shadowColor = CellColorConfigs::GetShadowColor(Theme::kPanelInset);
            }
            // The day of the month goes on after PaintTile, as do the colours around it, so that
            // the painting does not undo them.
            days[i].tile.label->text = std::to_string(day.day);
            // A played day keeps the label colour that suits its block; among unplayed days today
            // alone gets the accent.
            if (!played) days[i].tile.label->color = i == n - 1 ? Theme::kAccent : Theme::kMuted;
            if (engine::Text* t = days[i].score.Get()) t->text = played ? ShortScore(d->score) : "";
            // The badge's click reads this date, so it plays the day the tile shows even if
            // midnight has passed since the popup opened.
            days[i].date = DailyChallengeRecord::DateOf(day);
            if (engine::GameObject* w = days[i].watch.Get())
                w->SetActive(DailyChallengeFlow::HasReplay(days[i].date));
        }
    }
};

// A round play badge on a day's tile: plays the replay of the day's best run.
engine::GameObject* MakeWatchBadge(engine::Transform* parent, UIDailyChallenge& screen, int index,
                                   Vector2 at) {
    engine::GameObject* badge = Widgets::MakeRect("watchDay" + std::to_string(index), parent, {56, 56}, at);
    Widgets::AddRounded(badge, Theme::kAccent, 28);
    Widgets::MakeIcon(badge->transform(), "icon", Theme::kIconPlay, 40, Theme::kTitle, {56, 56});
    // The click holds a Ref and an index, not a pointer to the day: the badge is made before its
    // CalendarDay is pushed, and later pushes can move the vector's elements.
    engine::Ref<UIDailyChallenge> owner(&screen);
    Widgets::AddButton(badge)->onClick.Add([owner, index] {
        const UIDailyChallenge* s = owner.Get();
        if (!s || index >= static_cast<int>(s->days.size())) return;
        // The date is looked up at the click because each opening can give the tile another one.
        // False means the replay did not start.
        if (!DailyChallengeFlow::WatchReplay(s->days[index].date))
            UIManager::ShowToast(locale::Msg("This replay cannot be played here"), ToastType::Warning,
                                 kShareToastSeconds);
    });
    // Hidden until OnEnable finds a replay for the day.
    badge->SetActive(false);
    return badge;
}

}  // namespace

engine::GameObject* BuildDailyChallengeScreen(engine::Transform* parent) {
    Kelvor::UI::ScreenFrame f = Kelvor::UI::BuildPopupFrame(
        parent, UIName::DailyChallenge, locale::Msg("Daily challenge"), {940, 1480}, true);
    // Added first so that the badges can refer to it, while its days are still empty; like the
    // other screens it counts on waking only after the build.
    auto* screen = f.root->AddComponent<UIDailyChallenge>();
    screen->date = Widgets::MakeText(f.body, "date", {}, 52, Theme::kTitle, {800, 70}, {0, 560});
    screen->status = Widgets::MakeText(f.body, "status", {}, 36, Theme::kBody, {840, 60}, {0, 490});
    Widgets::MakeText(f.body, "calendarCaption", locale::Msg("LAST 30 DAYS"), 34, Theme::kMuted, {800, 50},
                      {0, 410});
    constexpr float kStep = 132;
    for (int i = 0; i < DailyChallengeRecord::kKeptDays; ++i) {
        // Six tiles to a row. Index 8 has column 2 and row 1, so it sits at x -330 + 264 = -66, y
        // 310 - 150 = 160.
        const Vector2 at{-330 + kStep * static_cast<float>(i % kColumns),
                         310 - 150 * static_cast<float>(i / kColumns)};
        CalendarDay day;
        day.tile = MakeTile(f.body, "day" + std::to_string(i), 96, at);
        day.tile.label->fontSize = 40;
        day.score = Widgets::MakeText(f.body, "dayScore" + std::to_string(i), {}, 24, Theme::kBody, {130, 30},
                                      {at.x, at.y - 70});
        // Moved 40 right and up from the centre of a 96-wide tile, the badge straddles its top
        // right corner; it is made after the tile to draw over it.
        day.watch = MakeWatchBadge(f.body, *screen, i, {at.x + 40, at.y + 40});
        // Pushed in layout order, which OnEnable relies on to put today on the last tile.
        screen->days.push_back(day);
    }
    engine::Button* play = Widgets::MakeButton(f.body, "challengePlayButton", locale::MsgC("button", "PLAY"),
                                               {400, Theme::kButtonHeight}, {-210, -540});
    // The label is found by its child name. If there is none, playLabel stays empty and OnEnable
    // leaves the caption alone.
    if (auto* l = play->transform()->Find("label"))
        screen->playLabel = l->gameObject()->GetComponent<engine::Text>();
    // The same call serves PLAY and CONTINUE; the screen does not tell the flow which one was
    // shown.
    play->onClick.Add([] { DailyChallengeFlow::Start(Board::SavedGameKeys()); });
    engine::Button* share =
        Widgets::MakeButton(f.body, "shareButton", locale::Msg("SHARE"), {340, Theme::kButtonHeight},
                            {230, -540}, Widgets::ButtonStyle::Secondary);
    share->onClick.Add([] {
        // The callback reports how the copying went, while the returned false means there was no
        // result to copy, hence the separate toasts.
        const bool shared = DailyChallengeFlow::CopyLastResult([](bool copied) {
            if (copied)
                UIManager::ShowToast(locale::Msg("Result copied"), ToastType::Success, kShareToastSeconds);
            else
                UIManager::ShowToast(locale::Msg("The result could not be copied"), ToastType::Warning,
                                     kShareToastSeconds);
        });
        if (!shared)
            UIManager::ShowToast(locale::Msg("Finish a challenge first"), ToastType::Normal,
                                 kShareToastSeconds);
    });
    return f.root;
}

}  // namespace twofold
