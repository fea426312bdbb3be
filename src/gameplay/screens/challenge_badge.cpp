// The HUD's mark of a daily-challenge try in progress: DAILY for the day's counted try, PRACTICE
// for a later one; hidden in the player's own game.
#include "engine/time/time.h"
#include "gameplay/screens/player_progress_screens.h"
#include "meta/challenge/daily_challenge.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;

class UIChallengeBadge : public engine::Component {
  public:
    static constexpr float kCheckSeconds = 0.5f;
    engine::Ref<engine::GameObject> pill;
    engine::Ref<engine::Text> label;

    void OnEnable() override { Refresh(); }
    void Update() override {
        since_ += engine::Time::unscaledDeltaTime();
        if (since_ < kCheckSeconds) return;
        since_ = 0;
        Refresh();
    }

  private:
    void Refresh() {
        const DailyChallengeRecord record = DailyChallengeRecord::Load();
        if (engine::GameObject* p = pill.Get()) p->SetActive(record.inProgress());
        if (engine::Text* t = label.Get())
            t->SetMessage(record.activeCounted ? locale::MsgC("challenge badge", "DAILY")
                                               // TRANSLATORS: the HUD's badge during a daily challenge
                                               // try that does not count; about 9 capitals fit.
                                               : locale::Msg("PRACTICE"));
    }
    float since_ = 0;
};

}  // namespace

void AddChallengeBadge(engine::Transform* topBar) {
    engine::GameObject* holder = Widgets::MakeRect("challengeBadge", topBar, {160, 50}, {-262, -40});
    auto* badge = holder->AddComponent<UIChallengeBadge>();
    engine::GameObject* pill = Widgets::MakeRect("pill", holder->transform(), {160, 50});
    Widgets::AddRounded(pill, Theme::kAccent, 25)->raycastTarget = false;
    // TRANSLATORS: the HUD's badge during the day's counted daily challenge try; about 9 capitals fit.
    badge->label = Widgets::MakeText(pill->transform(), "label", locale::MsgC("challenge badge", "DAILY"), 30,
                                     Theme::kTitle, {150, 46});
    badge->pill = pill;
}

}  // namespace twofold
