#pragma once
// The playfield camera (fitted to the screen so `controlSize` world units stay visible) and the
// stretched background behind everything; every scene of the game starts with these.
#include "engine/math/vector.h"
#include "engine/render/camera.h"

namespace twofold::app {

engine::Camera* BuildPlayfieldView(engine::Vector2 controlSize, float bottomReserve = 0);

}  // namespace twofold::app
