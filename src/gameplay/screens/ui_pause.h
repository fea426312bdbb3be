#pragma once
// The pause panel: home (to the main menu, an interstitial on the 4th, 6th, 8th... press), resume
// and restart.
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace twofold {

namespace Kelvor::UI {

class UIPause : public engine::Component {
  public:
    engine::Ref<engine::Button> homeButton, playButton, restartButton;
    int homeCount = 0;  // home presses for the life of the panel

    void Awake() override;
    void OnHome();
};

// The pause popup: the panel above in the game's popup frame, for the screen manager.
engine::GameObject* BuildPauseScreen(engine::Transform* parent);

}  // namespace Kelvor::UI

}  // namespace twofold
