#pragma once
// One booster button (Smash or Swap). It shows the owned count, or the price with a coin when none
// is owned; a tap requests the booster through OnUse. The booster flow decides whether it can be
// had, pays for it and tells a refusal (FlowScreens shows it).
#include <memory>
#include <optional>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/delegate/delegate.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/screens/booster_datas.h"

namespace twofold {

class UIPlayerItem : public engine::Component {
  public:
    std::shared_ptr<const BoosterDatas> boosterDatas;
    std::string id;  // "Smash" or "Swap": the booster and the profile field of the owned count
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> icon;  // the booster's glyph
    engine::Ref<engine::Text> textAmount;
    engine::Ref<engine::GameObject> coinIcon;
    // Raised on a tap; the listener asks the controller for the booster.
    engine::ListenerList<> OnUse;

    std::optional<BoosterDatas::Data> data;
    bool isAvailable = false;  // at least one item owned
    int32_t currentAmount = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnChanged(int32_t amount);
    void UpdateButton(int32_t amount);
    void UseItem();
    void UpdateData();

  private:
    engine::Delegate<void(int32_t)> amountListener_;
    bool listening_ = false;
};

}  // namespace twofold
