/*
 * Keeps the player's on/off choice for vibration and gates three impact strengths by it. Start
 * loads the choice and SwitchVibration flips and stores it; both then pass the state to the
 * listeners. The impact methods go through Trigger, which counts, checks and records before it
 * plays.
 */
#include "audio/vibration_manager.h"

#include "engine/input/haptics.h"
#include "engine/prefs/player_prefs.h"

namespace twofold {

void VibrationManager::Start() {
    // The stored number is inverted: 0 or a missing key means on, 1 means off.
    isOn_ = engine::PlayerPrefs::GetInt(vibrationKey, 0) <= 0;
    VibrationStateChangeEvent.Invoke(isOn_);
}

void VibrationManager::SwitchVibration() {
    isOn_ = !isOn_;
    engine::PlayerPrefs::SetInt(vibrationKey, isOn_ ? 0 : 1);
    VibrationStateChangeEvent.Invoke(isOn_);
    // Tested after the flip, so switching on gives a pulse at once and switching off gives none.
    if (isOn_) TriggerMediumImpact();
}

// A player who turned vibration off feels nothing.
void VibrationManager::Trigger(Impact impact, float strength, float seconds) {
    ++impact_requests_;
    if (!isOn_) return;
    Felt().push_back(impact);
    engine::Haptics::Impact(strength, seconds);
}

void VibrationManager::TriggerLightImpact() {
    Trigger(Impact::Light, 0.35f, 0.08f);
}
void VibrationManager::TriggerMediumImpact() {
    Trigger(Impact::Medium, 0.7f, 0.15f);
}
void VibrationManager::TriggerHeavyImpact() {
    Trigger(Impact::Heavy, 1.0f, 0.3f);
}

std::vector<VibrationManager::Impact>& VibrationManager::Felt() {
    static std::vector<Impact> felt;
    return felt;
}

const char* VibrationManager::ImpactName(Impact impact) {
    switch (impact) {
        case Impact::Light:
            return "light";
        case Impact::Medium:
            return "medium";
        case Impact::Heavy:
            return "heavy";
    }
    return "";
}

void VibrationManager::ResetForTests() {
    isOn_ = true;
    impact_requests_ = 0;
    Felt().clear();
    VibrationStateChangeEvent.Clear();
}

}  // namespace twofold
