#include "gameplay/screens/ui_main_menu_bar.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "gameplay/screens/screen_pieces.h"
#include "meta/badges/ui_waiting_badge.h"
#include "ui/manager/ui_manager.h"
#include "ui/widgets/ui_row_layout.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Kelvor::UI {

namespace {

namespace Widgets = Kelvor::UI::Widgets;

// One element of the bar together with its page. The button string names the tappable object and,
// with "Tab" added, the element around it; a screen of None marks the home entry.
struct BarEntry {
    const char* button;
    const char* glyph;
    const char* caption;
    UIName screen;
};

constexpr BarEntry kEntries[] = {
    // TRANSLATORS: the tabs of the main menu's bottom bar, under their icons: about 8 capitals fit.
    {"shopButton", GameScreenPieces::kIconCart, locale::MarkC("menu tab", "SHOP"), UIName::Shop},
    {"themesButton", GameScreenPieces::kIconBrush, locale::MarkC("menu tab", "THEMES"), UIName::Themes},
    {"playTabButton", GameScreenPieces::kIconPlay, locale::MarkC("menu tab", "PLAY"), UIName::None},
    {"dailyQuestButton", GameScreenPieces::kIconTasks, locale::MarkC("menu tab", "QUESTS"),
     UIName::DailyQuest},
    // TRANSLATORS: the tab of the daily reward (a gift each day).
    {"dailyRewardButton", GameScreenPieces::kIconGift, locale::MarkC("menu tab", "DAILY"),
     UIName::DailyReward},
};

constexpr engine::Vector2 kBarSize{1020, 190};

}  // namespace

void UIMainMenuBar::Awake() {
    // The bar is a screen of its own inside the menu, shown as soon as the menu first is.
    UIBotBarController* b = bar.Get();
    if (!b) return;
    // The pages are initialised and the listener is added before the bar's Init, because Init
    // already makes the first selection and the pages have to be ready to follow it.
    if (UITabIntegrated* p = pages.Get()) p->Init();
    // The callback keeps a Ref instead of a bare this and resolves it at each call, so it does
    // nothing once the component can no longer be reached.
    engine::Ref<UIMainMenuBar> self(this);
    b->OnActiveTab.Add([self](int index, int last) {
        if (UIMainMenuBar* m = self.Get()) m->OnActiveTab(index, last);
    });
    b->Init();  // shows the bar, which selects the home element
}

void UIMainMenuBar::OnActiveTab(int index, int lastIndex) {
    if (UITabIntegrated* p = pages.Get()) p->OnTabActive(index, lastIndex);
    // The pages are told of the change first, whatever the index; an index outside the list, such
    // as -1, opens no screen.
    if (index < 0 || index >= static_cast<int>(screens.size())) return;
    const UIName name = screens[static_cast<size_t>(index)];
    // The home element stops here. This also ends the way back from BackHome, which would
    // otherwise go on to open something.
    if (name == UIName::None) return;
    UIObject* screen = UIManager::Show(name);
    if (!screen) {
        BackHome();  // nothing opened: the bar stays on the menu
        return;
    }
    // A screen can be opened many times but needs one hide handler. Without this check a second
    // visit to the shop would add a second handler, and each hide would then call BackHome twice.
    if (std::find(hooked_.begin(), hooked_.end(), screen) != hooked_.end()) return;
    hooked_.push_back(screen);  // screens live as long as the menu
    engine::Ref<UIMainMenuBar> self(this);
    screen->OnHide.Add([self] {
        if (UIMainMenuBar* m = self.Get()) m->BackHome();
    });
}

// Goes through the toggle instead of calling OnActiveTab, so the bar's own selection changes along
// with the page, just as it does after a tap.
void UIMainMenuBar::BackHome() {
    UIBotBarController* b = bar.Get();
    if (!b || homeIndex >= static_cast<int>(b->barElements.size())) return;
    if (UIBotBarElement* home = b->barElements[static_cast<size_t>(homeIndex)].Get())
        if (engine::Toggle* t = home->button.Get()) t->SetIsOn(true);
}

MainMenuPages BuildMainMenuPages(engine::Transform* parent) {
    MainMenuPages out;
    engine::GameObject* strip = Widgets::MakeStretched("menuPages", parent);
    out.pages = strip->AddComponent<UITabIntegrated>();
    out.pages->duration = 0.3f;
    for (const BarEntry& e : kEntries) {
        engine::GameObject* page =
            Widgets::MakeStretched(std::string(e.caption) + "Page", strip->transform());
        out.pages->tabs.emplace_back(page->AddComponent<UIObject>());
        if (e.screen == UIName::None) {
            out.home = page->transform();
            continue;
        }
        // In the top row, between the round buttons and the coins, above any popup: its name.
        Widgets::MakeIcon(page->transform(), "icon", e.glyph, 46, Theme::kMuted, {80, 80}, {-225, 856});
        GameScreenPieces::MakeCaption(page->transform(), "caption", locale::MsgC("menu tab", e.caption),
                                      {280, 80}, {-50, 856}, 50);
    }
    return out;
}

UIBotBarController* BuildMainMenuBar(engine::Transform* parent, UITabIntegrated* pages) {
    engine::GameObject* root = Widgets::MakeRect("bottomBar", parent, kBarSize, {0, -690});
    Widgets::AddRounded(root, engine::Color(0.05f, 0.04f, 0.16f, 0.55f), 56)->raycastTarget = false;
    engine::GameObject* light = Widgets::MakeRect("barHighlight", root->transform(), {200, 160});
    Widgets::AddRounded(light, Theme::kSecondary, 48)->raycastTarget = false;
    engine::GameObject* row =
        Widgets::MakeRect("barElements", root->transform(), kBarSize - engine::Vector2{30, 30});
    auto* layout = row->AddComponent<UIRowLayout>();

    auto* bar = root->AddComponent<UIBotBarController>();
    bar->toggleGroup = root->AddComponent<engine::ToggleGroup>();
    bar->toggleGroup->allowSwitchOff = true;  // until the first show picks one
    bar->highlight = light->transform();
    bar->highlightMovingSpeed = 14;
    bar->showAwake = true;

    auto* glue = root->AddComponent<UIMainMenuBar>();
    glue->bar = bar;
    glue->pages = pages;
    for (const BarEntry& e : kEntries) {
        engine::GameObject* element =
            Widgets::MakeRect(std::string(e.button) + "Tab", row->transform(), {198, 160});
        element->AddComponent<engine::Toggle>();
        element->AddComponent<engine::LayoutElement>();
        auto* be = element->AddComponent<UIBotBarElement>();
        be->activeScaleWidth = 1.45f;
        be->activeDuration = 0.2f;
        bar->barElements.emplace_back(be);
        glue->screens.push_back(e.screen);

        // The button fills the element, so scripts and the keyboard reach it by name; it turns the
        // element on.
        engine::GameObject* go = Widgets::MakeStretched(e.button, element->transform());
        auto* face = go->AddComponent<engine::Image>();
        face->color = engine::Color(0, 0, 0, 0);
        engine::Button* button = Widgets::AddButton(go);
        button->targetGraphic = face;
        engine::Ref<engine::Toggle> toggle(element->GetComponent<engine::Toggle>());
        button->onClick.Add([toggle] {
            if (engine::Toggle* t = toggle.Get()) t->SetIsOn(true);
        });
        Widgets::MakeIcon(go->transform(), "icon", e.glyph, 64, Theme::kTitle, {120, 90}, {0, 20});
        engine::Text* caption = GameScreenPieces::MakeCaption(
            go->transform(), "caption", locale::MsgC("menu tab", e.caption), {200, 40}, {0, -50}, 28);
        // As wide as its element, which the chosen one widens: a long caption shrinks rather than
        // reaching into its neighbours.
        caption->transform()->SetAnchors({0, 0.5f}, {1, 0.5f});
        caption->transform()->SetSizeDelta({-12, 40});
        // The chosen element's caption stands out.
        engine::Ref<engine::Text> text(caption);
        const engine::Color muted = caption->color;
        be->OnSelect.Add([text] {
            if (engine::Text* t = text.Get()) t->color = Theme::kTitle;
        });
        be->OnDeselect.Add([text, muted] {
            if (engine::Text* t = text.Get()) t->color = muted;
        });
        if (e.screen == UIName::DailyReward)
            UIWaitingBadge::Attach(go, 120, UIWaitingBadge::Source::DailyReward);
        if (e.screen == UIName::DailyQuest)
            UIWaitingBadge::Attach(go, 120, UIWaitingBadge::Source::DailyQuest);
    }
    layout->Layout();  // in place before the first frame, for taps and scripts at once
    return bar;
}

}  // namespace Kelvor::UI

}  // namespace twofold
