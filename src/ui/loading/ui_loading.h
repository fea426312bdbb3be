#pragma once
// The panel of the Loading screen: a progress bar with its percentage, or a waiting indicator.
#include "binding/property_table.h"
#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace twofold {

namespace Kelvor::UI {

class UIWaiting;

class UILoading : public engine::Component, public Kelvor::MVVM::Binding::IBindable {
  public:
    // "process": the bar's fill and the percentage.
    const Kelvor::MVVM::Binding::PropertyTable& Properties() const override;
    std::string BindingName() const override { return gameObject()->name(); }

    engine::Ref<engine::GameObject> processBar;
    engine::Ref<engine::GameObject> waitingObject;
    engine::Ref<engine::Text> textPercent;
    engine::Ref<engine::Image> fill;
    // The spinner inside the waiting indicator; shown and hidden with it so it only spins then.
    engine::Ref<UIWaiting> waitingSpinner;

    float process() const { return _process; }
    void set_process(float value);
    void ShowProcess();
    void ShowWaiting();

  private:
    float _process = 0;
};

// The waiting overlay: lends the Loading screen, in its waiting form, to short waits.
void ShowWaitingOverlay();
void HideWaitingOverlay();

}  // namespace Kelvor::UI

}  // namespace twofold
