// The achievements popup: every achievement of the list as a block-tile icon in the game's look,
// its title and a bar of its progress (full and lit once unlocked), read again each time it opens.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "gameplay/screens/player_progress_screens.h"
#include "gameplay/screens/screen_pieces.h"
#include "meta/stats/stats_keeper.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;
using engine::Vector2;
using namespace GameScreenPieces;

// The track in BuildAchievementsScreen and the full fill in OnEnable both use this width, so a
// finished bar covers its track exactly.
constexpr float kBarWidth = 250;

// The parts of one row that are repainted on opening. Row i shows entry i of the achievement list,
// so rows must be pushed in list order.
struct AchievementRow {
    Tile icon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Transform> fill;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::GameObject> lock;  // dims the tile until unlocked
};

// A tile's label from the settings: a word or abbreviation ("WIN", "7D") is looked up by its
// English text; a number, a multiplier or a block label ("512", "x3", "2K") is the same in every
// language.
locale::Message IconLabel(const std::string& label) {
    // A leading x is stepped over so that "x3" is judged by its digits; `digits` marks where they
    // must begin, which keeps a lone "x" from passing as a number.
    size_t i = !label.empty() && label[0] == 'x' ? 1 : 0;
    const size_t digits = i;
    while (i < label.size() && std::isdigit(static_cast<unsigned char>(label[i]))) ++i;
    // At least one digit, then the end or a single closing K or M. "512" stops at the end and "2K"
    // one character before it; "7D" stops at the D, so it is looked up.
    const bool number =
        i > digits && (i == label.size() || (i + 1 == label.size() && (label[i] == 'K' || label[i] == 'M')));
    return number ? locale::Untranslated(label) : locale::Msg(label);
}

// Holds the views and repaints them from the StatsKeeper; the layout is made once by the builder
// and does not change here.
class UIAchievements : public engine::Component {
  public:
    std::vector<AchievementRow> rows;
    engine::Ref<engine::Text> summary;

    void OnEnable() override {
        const StatsKeeper* k = StatsKeeper::Instance();
        // Without a keeper the views stay as they were built.
        if (!k) return;
        const StatValues values = k->Values();
        const std::vector<Achievement>& list = k->book().list();
        int unlocked = 0;
        // Rows and entries are paired by index, and both sizes bound the loop because the rows
        // were made from a copy of the list taken at build time.
        for (size_t i = 0; i < rows.size() && i < list.size(); ++i) {
            const double progress = k->book().Progress(list[i], values);
            const bool done = k->book().Unlocked(list[i].id);
            unlocked += done ? 1 : 0;
            // The width never drops below 4, so no progress still shows a sliver; 0.5 gives 125
            // and 1 gives the full 250. There is no upper limit here, so the bar fits its track
            // only while progress is at most 1.
            if (engine::Transform* fill = rows[i].fill.Get())
                fill->SetSizeDelta({std::max(4.0f, kBarWidth * static_cast<float>(progress)), 14});
            if (engine::Image* img = rows[i].fillImage.Get())
                img->color = done ? Theme::kAccent : Theme::kMuted;
            if (engine::GameObject* lock = rows[i].lock.Get()) lock->SetActive(!done);
        }
        // The total is the length of the list, not the number of rows painted.
        if (engine::Text* t = summary.Get())
            t->SetMessage(locale::Msg("{unlocked} of {total} unlocked")
                              .With("unlocked", unlocked)
                              .With("total", static_cast<std::int64_t>(list.size())));
    }
};

}  // namespace

engine::GameObject* BuildAchievementsScreen(engine::Transform* parent) {
    Kelvor::UI::ScreenFrame f = Kelvor::UI::BuildPopupFrame(parent, Kelvor::UI::UIName::Achievements,
                                                            locale::Msg("Achievements"), {1000, 1640}, true);
    // The component is added before its rows exist, so OnEnable must not run until the build is
    // done; the construction scope in BuildGameScreens sees to that.
    auto* screen = f.root->AddComponent<UIAchievements>();
    const StatsKeeper* k = StatsKeeper::Instance();
    // With no keeper the list is empty and the popup is built without rows.
    const std::vector<Achievement> list = k ? k->book().list() : std::vector<Achievement>{};
    screen->summary = Widgets::MakeText(f.body, "summary", {}, 38, Theme::kMuted, {800, 56}, {0, 660});
    constexpr float kRowStep = 106, kColumnStep = 470;
    for (size_t i = 0; i < list.size(); ++i) {
        const Achievement& a = list[i];
        // Two columns, filled left to right and then down. Entry 5 has column 5 % 2 = 1 and row 5
        // / 2 = 2, so it sits at x 235, y 540 - 212 = 328.
        const Vector2 at{-235 + kColumnStep * static_cast<float>(i % 2),
                         540 - kRowStep * static_cast<float>(i / 2)};
        engine::GameObject* cell = Widgets::MakeRect("achievement-" + a.id, f.body, {450, 100}, at);
        Widgets::AddRounded(cell, Theme::kPanelInset, 26)->raycastTarget = false;
        engine::Transform* t = cell->transform();
        AchievementRow row;
        // The tile is made for the icon's block value, and the label set next replaces its text.
        row.icon = MakeTile(t, "icon", 80, {-170, 0}, BigNumber(a.iconBlock, 0).compressed());
        row.icon.label->SetMessage(IconLabel(a.iconLabel));
        // The length is that of the untranslated label, so a translation does not change the size.
        row.icon.label->fontSize = a.iconLabel.size() > 3 ? 24 : 30;
        // Centred on the icon and slightly larger (84 against 80) so that it covers the edges;
        // made after the icon so that it draws over it.
        engine::GameObject* lock = Widgets::MakeRect("locked", t, {84, 84}, {-170, 0});
        Widgets::AddRounded(lock, engine::Color(0.05f, 0.04f, 0.16f, 0.55f), 18)->raycastTarget = false;
        row.lock = lock;
        // Titles come from the achievements' settings and are looked up by their English text.
        row.title = Widgets::MakeText(t, "title", locale::Msg(a.title), 28, Theme::kTitle, {320, 56},
                                      {50, 14}, engine::TextAnchor::MiddleLeft);
        engine::GameObject* bar = Widgets::MakeRect("bar", t, {kBarWidth, 14}, {15, -26});
        Widgets::AddRounded(bar, Theme::kPanel, 7)->raycastTarget = false;
        engine::GameObject* fill = Widgets::MakeRect("fill", bar->transform(), {4, 14}, {0, 0}, {0, 0.5f});
        row.fillImage = Widgets::AddRounded(fill, Theme::kMuted, 7);
        row.fillImage.Get()->raycastTarget = false;
        row.fill = fill->transform();
        screen->rows.push_back(row);
    }
    return f.root;
}

}  // namespace twofold
