#pragma once
// The player's vibration choice, persisted. The impacts are felt while vibration is on, on the
// device's haptics (engine::Haptics: a connected game controller's motors, a phone's vibrator in
// the browser), and return at once without any.
#include <string>
#include <vector>

#include "base/services/base_singleton.h"
#include "engine/delegate/delegate.h"

namespace twofold {

using VibrationStateChangeDelegate = engine::Delegate<void(bool)>;

class VibrationManager : public BaseSingleton<VibrationManager> {
  public:
    enum class Impact { Light, Medium, Heavy };

    static inline const std::string vibrationKey = "vibration-state-";
    static inline engine::ListenerList<bool> VibrationStateChangeEvent;

    static bool isOn() { return isOn_; }
    static void SwitchVibration();
    static void TriggerLightImpact();
    static void TriggerMediumImpact();
    static void TriggerHeavyImpact();
    // How many impacts were asked for, felt or not (tests look at this).
    static int impactRequests() { return impact_requests_; }
    // The impacts felt (asked for with vibration on) since the list was last cleared; the state
    // dump reads and clears it.
    static std::vector<Impact>& Felt();
    static const char* ImpactName(Impact impact);

    void Start() override;

    static void ResetForTests();

  private:
    static void Trigger(Impact impact, float strength, float seconds);

    static inline bool isOn_ = true;  // on until loaded
    static inline int impact_requests_ = 0;
};

}  // namespace twofold
