#pragma once
// The player's vibration choice, persisted. The impacts rumble a connected game controller while
// vibration is on, and return at once without one.
#include <string>

#include "base/services/base_singleton.h"
#include "engine/delegate/delegate.h"

namespace twofold {

using VibrationStateChangeDelegate = engine::Delegate<void(bool)>;

class VibrationManager : public BaseSingleton<VibrationManager> {
  public:
    static inline const std::string vibrationKey = "vibration-state-";
    static inline engine::ListenerList<bool> VibrationStateChangeEvent;

    static bool isOn() { return isOn_; }
    static void SwitchVibration();
    static void TriggerLightImpact();
    static void TriggerMediumImpact();
    // How many impacts were asked for, felt or not (tests look at this).
    static int impactRequests() { return impact_requests_; }

    void Start() override;

    static void ResetForTests();

  private:
    static inline bool isOn_ = true;  // on until loaded
    static inline int impact_requests_ = 0;
};

}  // namespace twofold
