/*
 * Gives each in-game state its enumerator's name as text.
 */
#include "gameplay/controller/gameplay_state.h"

namespace twofold {

std::string_view GamePlayStateName(GamePlayState state) {
    switch (state) {
        case GamePlayState::None:
            return "None";
        case GamePlayState::MatchProcess:
            return "MatchProcess";
        case GamePlayState::Ready:
            return "Ready";
        case GamePlayState::SMASH:
            return "SMASH";
        case GamePlayState::SWAP:
            return "SWAP";
    }
    // Reached only by a value outside the enum, such as a cast integer, which then reads as None.
    return "None";
}

}  // namespace twofold
