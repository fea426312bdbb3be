/*
 * Connects each switch to its setting's store. A write through set_value reaches Apply only when
 * it differs from Current, and where the setting has a change event, that event comes back through
 * Follow, which announces "value" again. No copy of the setting is kept here, so each read asks
 * the store. The listeners capture this, so what Awake subscribes OnDestroy has to remove.
 */
#include "ui/widgets/ui_switch_settings.h"

#include "audio/sound_manager.h"
#include "audio/vibration_manager.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "ui/animation/reduced_motion_setting.h"

namespace twofold {

namespace Kelvor::UI {

const MVVM::Binding::PropertyTable& UISettingSwitch::Properties() const {
    static const MVVM::Binding::PropertyTable table =
        MVVM::Binding::PropertyTable::Of<UISettingSwitch>().Property("value", &UISettingSwitch::value,
                                                                     &UISettingSwitch::set_value);
    return table;
}

void UISettingSwitch::Awake() {
    Subscribe();
}

void UISettingSwitch::OnEnable() {
    NotifyPropertyChanged("value");
}

void UISettingSwitch::OnDestroy() {
    Unsubscribe();
}

void UISettingSwitch::Follow() {
    // A change that arrives while the switch is inactive is not lost, because OnEnable announces
    // the value again.
    if (isActiveAndEnabled()) NotifyPropertyChanged("value");
}

bool UISwitchSound::Current() const {
    // Any volume above zero counts as on, so at 0.3 a write of true equals Current and leaves 0.3
    // alone instead of jumping to 1.
    return SoundManager::soundVolume() > 0;
}
void UISwitchSound::Apply(bool on) {
    SoundManager::SetMusicVolume(on ? 1.0f : 0.0f);
    SoundManager::SetSoundVolume(on ? 1.0f : 0.0f);
}
void UISwitchSound::Subscribe() {
    listener_ = SoundManager::soundStateChangeEvent.Add([this](float) { Follow(); });
}
void UISwitchSound::Unsubscribe() {
    SoundManager::soundStateChangeEvent.Remove(listener_);
}

bool UISwitchMusic::Current() const {
    return SoundManager::musicVolume() > 0;
}
void UISwitchMusic::Apply(bool on) {
    SoundManager::SetMusicVolume(on ? 1.0f : 0.0f);
}
void UISwitchMusic::Subscribe() {
    listener_ = SoundManager::musicStateChangeEvent.Add([this](float) { Follow(); });
}
void UISwitchMusic::Unsubscribe() {
    SoundManager::musicStateChangeEvent.Remove(listener_);
}

bool UISwitchVibration::Current() const {
    return VibrationManager::isOn();
}
void UISwitchVibration::Apply(bool) {
    // The call takes no target value, so it relies on set_value having found that the wanted state
    // differs from Current.
    VibrationManager::SwitchVibration();
}
void UISwitchVibration::Subscribe() {
    listener_ = VibrationManager::VibrationStateChangeEvent.Add([this](bool) { Follow(); });
}
void UISwitchVibration::Unsubscribe() {
    VibrationManager::VibrationStateChangeEvent.Remove(listener_);
}

bool UISwitchReducedMotion::Current() const {
    return ReducedMotionSetting::isOn();
}
void UISwitchReducedMotion::Apply(bool on) {
    ReducedMotionSetting::Set(on);
}
void UISwitchReducedMotion::Subscribe() {
    listener_ = ReducedMotionSetting::OnChanged.Add([this](bool) { Follow(); });
}
void UISwitchReducedMotion::Unsubscribe() {
    ReducedMotionSetting::OnChanged.Remove(listener_);
}

bool UISwitchReplays::Current() const {
    // A missing key reads as 0, which means off.
    return engine::PlayerPrefs::GetInt(kKeepReplaysPref, 0) == 1;
}
void UISwitchReplays::Apply(bool on) {
    engine::PlayerPrefs::SetInt(kKeepReplaysPref, on ? 1 : 0);
}

}  // namespace Kelvor::UI

}  // namespace twofold
