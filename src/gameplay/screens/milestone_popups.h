#pragma once
// Shows the milestone popups the controller asks for (MilestoneFlow::OnPopup): the target popup
// (NextBlock) and the new-range popup (NewQueueBlock), each with its values and confirm action.
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "gameplay/controller/milestone_flow.h"

namespace twofold {

class MilestonePopups : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    static void Show(MilestonePopup popup);
    engine::Delegate<void(MilestonePopup)> listener_;
};

}  // namespace twofold
