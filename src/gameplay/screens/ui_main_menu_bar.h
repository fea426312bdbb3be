#pragma once
// The main menu's bottom bar: Shop, Themes, Play (home, the one the first show selects), Quests and
// Daily. Choosing a feature opens its screen and slides the menu's page for it in; when that
// screen hides, the bar glides back to Play and the home page slides back.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "ui/tabs/ui_bot_bar.h"
#include "ui/tabs/ui_tab_integrated.h"
#include "ui/types/ui_name.h"

namespace twofold {

namespace Kelvor::UI {

class UIMainMenuBar : public engine::Component {
  public:
    engine::Ref<UIBotBarController> bar;
    engine::Ref<UITabIntegrated> pages;  // one page per element
    std::vector<UIName> screens;         // per element; None for the home element
    int homeIndex = 2;

    void Awake() override;
    void OnActiveTab(int index, int lastIndex);
    void BackHome();

  private:
    std::vector<UIObject*> hooked_;  // screens whose hide already brings the bar home
};

struct MainMenuPages {
    UITabIntegrated* pages = nullptr;
    engine::Transform* home = nullptr;  // where the home page's content goes
};
// The sliding pages of the main menu, one per bar element, each filling `parent`.
MainMenuPages BuildMainMenuPages(engine::Transform* parent);

// The bar at the bottom of the main menu, sliding `pages`.
UIBotBarController* BuildMainMenuBar(engine::Transform* parent, UITabIntegrated* pages);

}  // namespace Kelvor::UI

}  // namespace twofold
