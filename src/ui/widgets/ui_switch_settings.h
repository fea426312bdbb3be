#pragma once
// Switches over the player's settings: UISwitchSound turns both volumes on (1) or off (0),
// UISwitchMusic the music alone, UISwitchVibration the vibration choice, UISwitchReducedMotion reduced
// motion. Each is a view model with one bindable property, "value", which a two-way binding ties to the
// switch's "IsOn" (BindSettingSwitch). UISwitchReplays keeps recent games as replays. It announces the value
// whenever it becomes active and whenever the setting changes elsewhere (the volume slider).
#include "binding/data_binding.h"
#include "binding/property_table.h"
#include "binding/view_model.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/delegate/delegate.h"
#include "ui/widgets/ui_switch.h"

namespace twofold {

namespace Kelvor::UI {

class UISettingSwitch : public MVVM::ViewModel::ComponentViewModel, public MVVM::Binding::IBindable {
  public:
    bool value() const { return Current(); }
    void set_value(bool on) {
        if (on != Current()) Apply(on);
    }
    const MVVM::Binding::PropertyTable& Properties() const override;
    std::string BindingName() const override { return gameObject()->name(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  protected:
    virtual bool Current() const = 0;
    virtual void Apply(bool on) = 0;
    // The event that tells this setting's changes, subscribed for the life of the component.
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    void Follow();  // announces the setting after a change made elsewhere
};

// Ties `setting` (on the switch's object) to the switch by name, both ways.
template <class Setting>
Setting* BindSettingSwitch(UISwitch* sw);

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

// Reduced motion (ReducedMotionSetting).
class UISwitchReducedMotion final : public UISettingSwitch {
  protected:
    bool Current() const override;
    void Apply(bool on) override;
    void Subscribe() override;
    void Unsubscribe() override;

  private:
    engine::Delegate<void(bool)> listener_;
};

// Whether a game in a window keeps its last runs as replay files in the data folder (read at the
// next start, as the recording begins with the run).
inline constexpr const char* kKeepReplaysPref = "keepReplays";

class UISwitchReplays final : public UISettingSwitch {
  protected:
    bool Current() const override;
    void Apply(bool on) override;
    void Subscribe() override {}
    void Unsubscribe() override {}
};

}  // namespace Kelvor::UI

}  // namespace twofold

namespace twofold::Kelvor::UI {

// The binding is added first so it is listening when the setting announces itself on enable.
template <class Setting>
Setting* BindSettingSwitch(UISwitch* sw) {
    auto* binding = sw->gameObject()->AddComponent<MVVM::Binding::DataBinding>();
    auto* setting = sw->gameObject()->AddComponent<Setting>();
    binding->mode = MVVM::Binding::BindingMode::TwoWay;
    binding->componentViewModel = setting;
    binding->srcName = "value";
    binding->targetView = sw;
    binding->dstName = "IsOn";
    binding->dstChangedEventName = "OnValueChange";
    return setting;
}

}  // namespace twofold::Kelvor::UI
