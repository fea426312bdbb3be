#include "audio/vibration_manager.h"

#include "engine/input/gamepad.h"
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

// A desktop's haptics are a game controller's motors; a player who turned vibration off feels
// nothing.
void VibrationManager::TriggerLightImpact() {
    ++impact_requests_;
    if (isOn_) engine::Gamepad::Rumble(0.35f, 0.08f);
}
void VibrationManager::TriggerMediumImpact() {
    ++impact_requests_;
    if (isOn_) engine::Gamepad::Rumble(0.7f, 0.15f);
}

void VibrationManager::ResetForTests() {
    isOn_ = true;
    impact_requests_ = 0;
    VibrationStateChangeEvent.Clear();
}

}  // namespace twofold
