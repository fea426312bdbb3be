#pragma once
// The waiting spinner: while shown, turns its icon a tenth of a turn every 0.1 s of unscaled time.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "ui/core/ui_object.h"

namespace twofold {

namespace Kelvor::UI {

class UIWaiting : public UIObject {
  public:
    engine::Ref<engine::Transform> iconRect;
    engine::TweenHandle Tween;  // the spin's pending step

    bool spinning() const { return spinning_; }

  protected:
    void OnStateChange(UIState state) override;

  private:
    void Step();
    bool spinning_ = false;
};

}  // namespace Kelvor::UI

}  // namespace twofold
