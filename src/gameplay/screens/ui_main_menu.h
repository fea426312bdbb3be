#pragma once
// The main-menu panel: the big play button, the best block ever made and the current game's highest
// block on tiles of their colours, and the coins.
#include "base/numbers/big_number.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/delegate/delegate.h"

namespace twofold {

namespace Kelvor::UI {

class UIMainMenu : public engine::Component {
  public:
    engine::Ref<engine::Button> tapTopPlay;
    engine::Ref<engine::Image> hiBlockImage;
    engine::Ref<engine::Image> hiblockShadow;  // optional
    engine::Ref<engine::Text> hiBlockText, coinText;
    engine::Ref<engine::Image> bestBlockImage;
    engine::Ref<engine::Text> bestBlockText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateColor(BigNumber value);

  private:
    void OnBlockHighChanged(BigNumber value);
    void OnBestBlockChanged(BigNumber value);
    void OnCoinChanged(int32_t value);
    engine::Delegate<void(BigNumber)> blockListener_, bestListener_;
    engine::Delegate<void(int32_t)> coinListener_;
    bool listening_ = false;
};

}  // namespace Kelvor::UI

}  // namespace twofold
