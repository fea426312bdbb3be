#pragma once
// The main menu's bottom bar: Shop, Themes, Play (home, the one the first show selects), Quests and
// Daily. Choosing a feature opens its screen; when that screen hides, the bar glides back to Play.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "ui/core/ui_name.h"
#include "ui/tabs/ui_bot_bar.h"

namespace twofold {

namespace Kelvor::UI {

class UIMainMenuBar : public engine::Component {
  public:
    engine::Ref<UIBotBarController> bar;
    std::vector<UIName> screens;  // per element; None for the home element
    int homeIndex = 2;

    void Awake() override;
    void OnActiveTab(int index, int lastIndex);
    void BackHome();

  private:
    std::vector<UIObject*> hooked_;  // screens whose hide already brings the bar home
};

// The bar at the bottom of the main menu; element i's button is called names[i].
UIBotBarController* BuildMainMenuBar(engine::Transform* parent);

}  // namespace Kelvor::UI

}  // namespace twofold
