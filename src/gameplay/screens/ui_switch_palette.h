#pragma once
// The settings popup's switch over the colour-blind-safe block palette (BlockPalette).
#include "engine/delegate/delegate.h"
#include "gameplay/block/cell_color_configs.h"
#include "ui/widgets/ui_switch_settings.h"

namespace twofold {

namespace Kelvor::UI {

class UISwitchPalette final : public UISettingSwitch {
  protected:
    bool Current() const override;
    void Apply(bool on) override;
    void Subscribe() override;
    void Unsubscribe() override;

  private:
    engine::Delegate<void(const CellColorConfigs&, const CellColorConfigs&)> listener_;
};

}  // namespace Kelvor::UI

}  // namespace twofold
