#pragma once
// Shows what the game's flow asks for: the continue offer and the start-block picker
// (GameplayController::OnScreenRequested), and a refused booster's reason as a toast
// (BoosterFlow::OnRefused), the one place it is told whether a HUD button, the continue offer or a
// key asked.
#include <string>

#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "gameplay/controller/gameplay_controller.h"

namespace twofold {

class FlowScreens : public engine::Component {
  public:
    static constexpr float kBoosterRefusedToastSeconds = 3;

    void Awake() override;
    void OnDestroy() override;

  private:
    static void Show(ScreenRequest request);
    static void TellRefusal(const std::string& reason);
    engine::Delegate<void(ScreenRequest)> screenListener_;
    engine::Delegate<void(std::string)> refusalListener_;
};

}  // namespace twofold
