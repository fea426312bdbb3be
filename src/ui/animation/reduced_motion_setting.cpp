/*
 * Keeps the stored preference and the tween library's reduced-motion switch in step; listeners
 * hear of a change made through Set, not of Load.
 */
#include "ui/animation/reduced_motion_setting.h"

#include "engine/prefs/player_prefs.h"
#include "engine/tween/reduced_motion.h"

namespace twofold {

void ReducedMotionSetting::Load(bool systemPrefers) {
    // -1 stands for a missing key, so 0 can still mean a stored "off".
    const int stored = engine::PlayerPrefs::GetInt(key, -1);
    engine::tween::SetReducedMotion(stored < 0 ? systemPrefers : stored == 1);
}

bool ReducedMotionSetting::isOn() {
    return engine::tween::ReducedMotion();
}

void ReducedMotionSetting::Set(bool on) {
    engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
    engine::tween::SetReducedMotion(on);
    OnChanged.Invoke(on);
}

void ReducedMotionSetting::ResetForTests() {
    engine::tween::SetReducedMotion(false);
    OnChanged.Clear();
}

}  // namespace twofold
