#pragma once
// The round "+" beside a coin counter: a video for coins (UIButtonGetCoinByAds).
#include "engine/core/game_object.h"

namespace twofold {

// Sits just left of `pill`, vertically centred on it; `diameter` in canvas units.
engine::GameObject* MakeCoinByAdsButton(engine::Transform* pill, float diameter);

}  // namespace twofold
