#include "audio/vibration_manager.h"

#include "engine/prefs/player_prefs.h"

namespace twofold {

void VibrationManager::Start() {
    isOn_ = engine::PlayerPrefs::GetInt(vibrationKey, 0) <= 0;
    VibrationStateChangeEvent.Invoke(isOn_);
}

void VibrationManager::SwitchVibration() {
    isOn_ = !isOn_;
    engine::PlayerPrefs::SetInt(vibrationKey, isOn_ ? 0 : 1);
    VibrationStateChangeEvent.Invoke(isOn_);
    if (isOn_) TriggerMediumImpact();
}

// No haptic device on this platform.
void VibrationManager::TriggerLightImpact() {
    ++impact_requests_;
}
void VibrationManager::TriggerMediumImpact() {
    ++impact_requests_;
}

void VibrationManager::ResetForTests() {
    isOn_ = true;
    impact_requests_ = 0;
    VibrationStateChangeEvent.Clear();
}

}  // namespace twofold
