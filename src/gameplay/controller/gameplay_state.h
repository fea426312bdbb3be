#pragma once
#include <cstdint>
#include <string_view>

namespace twofold {

// The in-game state: what a touch means right now.
enum class GamePlayState : int32_t { None = 0, MatchProcess = 1, Ready = 2, SMASH = 3, SWAP = 4 };

std::string_view GamePlayStateName(GamePlayState state);

}  // namespace twofold
