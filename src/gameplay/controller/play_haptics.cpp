#include "gameplay/controller/play_haptics.h"

#include "audio/vibration_manager.h"

namespace twofold {

void PlayHaptics::OnEvent(const PlayEvent& e) const {
    using Kind = PlayEvent::Kind;
    switch (e.kind) {
        case Kind::Board:
            // Once a process: its merge count passes the length on the way up, then resets.
            if (e.board.kind == BoardEvent::Kind::Combo && e.board.count == kChainLength)
                VibrationManager::TriggerLightImpact();
            break;
        case Kind::HighBlockRaised:
            VibrationManager::TriggerMediumImpact();
            break;
        case Kind::GameOver:
            VibrationManager::TriggerHeavyImpact();
            break;
        default:
            break;
    }
}

}  // namespace twofold
