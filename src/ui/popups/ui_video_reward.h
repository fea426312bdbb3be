#pragma once
// The watch-a-video offer. Every offer is a fresh copy of a template; accepting it runs the
// caller's action and closes the popup, which then disposes of itself.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "locale/message.h"
#include "ui/types/ui_types.h"

namespace twofold {

namespace Kelvor::UI {

class UIVideoReward : public engine::Component {
  public:
    engine::Ref<engine::Button> button;  // accept
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> rewardText;
    Action OnAccept;  // written by the screen manager only

    void UpdateReward(int reward, const std::string& icon, const locale::Message& description);
    void OnClick();
    // Destroys the offer; while its screen is still hiding, once that hide has completed, so the
    // manager's completion (showing a covered popup again) still runs.
    void Hide();

    void Awake() override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
