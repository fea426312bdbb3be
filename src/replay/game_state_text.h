#pragma once
// The state a replay checks, as text: the game and in-game states, the board, the queue, the
// score, the highest block and every profile field. Numbers are written exactly, so two states
// with the same text are the same state.
#include <cstdint>
#include <string>

#include "engine/core/scene.h"

namespace twofold::replay {

std::string GameStateText(const engine::Scene& scene);
uint64_t GameStateDigest(const engine::Scene& scene);

}  // namespace twofold::replay
