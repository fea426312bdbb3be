// The statistics popup: one row per lifetime counter, read again each time it opens.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers/game_block_extension.h"
#include "data/data_manager.h"
#include "gameplay/screens/player_progress_screens.h"
#include "locale/number_style.h"
#include "meta/stats/stats_keeper.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;
using engine::Vector2;

locale::Message Grouped(long long v) {
    return locale::Number(locale::GroupedInteger(v));
}

// Whole minutes only, with the rest cut off: 3599 seconds read as 59 min, 3700 as 1 h 1 min.
// Negative times count as zero.
locale::Message Duration(float seconds) {
    const long long minutes = static_cast<long long>(std::max(0.0f, seconds) / 60);
    // TRANSLATORS: a time played, in minutes; keep it short (a table cell).
    if (minutes < 60) return locale::Msg("{minutes} min").With("minutes", minutes);
    // TRANSLATORS: a time played, in hours and minutes; keep it short (a table cell).
    return locale::Msg("{hours} h {minutes} min")
        .WithNumber("hours", locale::GroupedInteger(minutes / 60))
        .With("minutes", minutes % 60);
}

// Without a player profile the result stays zero, so the screen can still be filled.
BigNumber ProfileBig(const std::string& id) {
    BigNumber v = BigNumber::zero;
    if (PlayerStatistics* p = DataManager::playerStatistics()) p->Get<BigNumber>(id, v);
    return v;
}

class UIStatistics : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Text>> values;

    void OnEnable() override {
        // The running keeper's counters come first; LifetimeStats::Load() is the fallback when
        // there is no keeper.
        const StatsKeeper* k = StatsKeeper::Instance();
        const LifetimeStats s = k ? k->stats() : LifetimeStats::Load();
        using locale::Untranslated;
        // These texts pair with kLabels purely by position. A new counter needs an entry at the
        // same place in both lists, or the values below it stand beside the wrong labels.
        const std::vector<locale::Message> texts{
            Grouped(s.gamesPlayed),
            Grouped(s.gamesOver),
            Untranslated(GameBlockExtension::To2048String(ProfileBig(PlayerStatisticsIds::HISCORE))),
            Untranslated(GameBlockExtension::To2048String(
                std::max(ProfileBig(PlayerStatisticsIds::BESTBLOCK), BigNumber::two))),
            Untranslated(s.longestChain > 0 ? "x" + std::to_string(s.longestChain) : "-"),
            Grouped(s.merges),
            Grouped(s.smashes),
            Grouped(s.swaps),
            Duration(s.playSeconds),
            Grouped(s.daysPlayed),
        };
        // The loop stops at the shorter list, so an enable that comes before the builder has added
        // the value texts writes nothing. A text that no longer exists is skipped.
        for (size_t i = 0; i < values.size() && i < texts.size(); ++i)
            if (engine::Text* t = values[i].Get()) t->SetMessage(texts[i]);
    }
};

// The length of this array sets the number of rows built. The strings become messages only when a
// row is made.
constexpr const char* kLabels[] = {locale::Mark("Games played"),   locale::Mark("Games over"),
                                   locale::Mark("Best score"),     locale::Mark("Best block"),
                                   locale::Mark("Longest chain"),  locale::Mark("Merges"),
                                   locale::Mark("Blocks smashed"), locale::Mark("Blocks swapped"),
                                   locale::Mark("Time played"),    locale::Mark("Days played")};

}  // namespace

engine::GameObject* BuildStatisticsScreen(engine::Transform* parent) {
    Kelvor::UI::ScreenFrame f = Kelvor::UI::BuildPopupFrame(parent, Kelvor::UI::UIName::Statistics,
                                                            locale::Msg("Statistics"), {940, 1380}, true);
    auto* screen = f.root->AddComponent<UIStatistics>();
    constexpr float kRow = 104;
    // Rows go downwards from 440 in steps of 104. With a height of 88 that leaves gaps of 16, and
    // the tenth row sits at 440 - 936 = -496. More rows need a taller popup or a smaller step.
    for (size_t i = 0; i < std::size(kLabels); ++i) {
        const float y = 440 - kRow * static_cast<float>(i);
        engine::GameObject* row = Widgets::MakeRect("statRow" + std::to_string(i), f.body, {820, 88}, {0, y});
        Widgets::AddRounded(row, Theme::kPanelInset, 28)->raycastTarget = false;
        Widgets::MakeText(row->transform(), "label", locale::Msg(kLabels[i]), 42, Theme::kBody, {480, 80},
                          {-140, 0}, engine::TextAnchor::MiddleLeft);
        // The "0" is a placeholder until OnEnable writes the real value. Adding the texts in row
        // order is what lets OnEnable address them by index.
        screen->values.emplace_back(Widgets::MakeText(row->transform(), "value", locale::Untranslated("0"),
                                                      46, Theme::kTitle, {300, 80}, {240, 0},
                                                      engine::TextAnchor::MiddleRight));
    }
    return f.root;
}

}  // namespace twofold
