#pragma once
// Switches over the player's settings: UISwitchSound turns both volumes on (1) or off (0),
// UISwitchMusic the music alone, UISwitchVibration the vibration choice. Each shows the setting
// whenever it becomes active and follows changes made elsewhere (the volume slider).
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "ui/widgets/ui_switch.h"

namespace twofold {

namespace Kelvor::UI {

class UISettingSwitch : public engine::Component {
  public:
    engine::Ref<UISwitch> UISwitch_;  // the switch on the same object when empty

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  protected:
    virtual bool Current() const = 0;
    virtual void Apply(bool on) = 0;
    // The event that tells this setting's changes, subscribed for the life of the component.
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    void Follow();  // shows the setting after a change made elsewhere
};

class UISwitchSound final : public UISettingSwitch {
  protected:
    bool Current() const override;
    void Apply(bool on) override;
    void Subscribe() override;
    void Unsubscribe() override;

  private:
    engine::Delegate<void(float)> listener_;
};

class UISwitchMusic final : public UISettingSwitch {
  protected:
    bool Current() const override;
    void Apply(bool on) override;
    void Subscribe() override;
    void Unsubscribe() override;

  private:
    engine::Delegate<void(float)> listener_;
};

class UISwitchVibration final : public UISettingSwitch {
  protected:
    bool Current() const override;
    void Apply(bool on) override;
    void Subscribe() override;
    void Unsubscribe() override;

  private:
    engine::Delegate<void(bool)> listener_;
};

}  // namespace Kelvor::UI

}  // namespace twofold
