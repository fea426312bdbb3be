#pragma once
// The outside services of the scene: the local ad service with its overlay, the ads manager with
// its adapters, the analytics link of the ad messages. Called by BuildTwofold inside its
// construction scope, before the screens.
#include "app/game/game_assembly.h"

namespace twofold::app {

void BuildOutsideServices(const GameAssemblySettings& settings);
// Canvas units along the bottom edge that the banner strip takes.
float BannerReserve(const GameAssemblySettings& settings);

}  // namespace twofold::app
