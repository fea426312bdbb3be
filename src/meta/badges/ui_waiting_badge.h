#pragma once
// A dot on a menu button while something waits there: a daily reward ready, a quest to claim.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace twofold {

class UIWaitingBadge : public engine::Component {
  public:
    enum class Source { DailyReward, DailyQuest };
    Source source = Source::DailyReward;
    engine::Ref<engine::GameObject> badge;

    void Update() override;

    // A badge object at the upper right of `button`, shown by the new component while `source` waits.
    static UIWaitingBadge* Attach(engine::GameObject* button, float buttonSize, Source source);
};

}  // namespace twofold
