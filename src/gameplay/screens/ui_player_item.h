#pragma once
// One booster button (Smash or Swap). It shows the owned count, or the price with a coin when none
// is owned; a tap requests the booster through OnUse and shows the answer when it is refused. The
// booster flow decides whether it can be had and pays for it.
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
    // Raised with the callback that shows the booster's answer; the listener starts it and reports.
    engine::ListenerList<UseBoosterStateDelegate> OnUse;

    std::optional<BoosterDatas::Data> data;
    bool isAvailable = false;  // at least one item owned
    int32_t currentAmount = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnChanged(int32_t amount);
    void UpdateButton(int32_t amount);
    void UseItem();
    void OnUseAnswer(const ProcessResult& result);
    void UpdateData();

  private:
    engine::Delegate<void(int32_t)> amountListener_;
    bool listening_ = false;
};

}  // namespace twofold
