#pragma once
// The player's reduced-motion choice: slides, bounces, pops and bursts give way to short fades
// (engine/tween/reduced_motion.h holds the switch they ask). Stored once the player chooses; until
// then it follows what the system says it prefers, read by the app before the scene is built.
#include <string>

#include "engine/delegate/delegate.h"

namespace twofold {

class ReducedMotionSetting {
  public:
    static inline const std::string key = "reduced-motion";  // int: 1 on, 0 off, absent: the system's

    // Applies the stored choice, or `systemPrefers` when there is none.
    static void Load(bool systemPrefers);
    static bool isOn();
    static void Set(bool on);  // the player's choice, stored

    static inline engine::ListenerList<bool> OnChanged;

    static void ResetForTests();
};

}  // namespace twofold
