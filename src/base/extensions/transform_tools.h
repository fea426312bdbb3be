#pragma once
// Small transform operations shared by the game's components.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace twofold {

namespace Kelvor::Extensions {

// Destroys every child now, one after the other from the first.
void DestroyAllChildrenImmediate(engine::Transform& t);
// Queues every child once for destruction at the end of the frame.
void DestroyAllChildren(engine::Transform& t);
void SetPositionZero(engine::Transform& t);
void SetLocalPositionZero(engine::Transform& t);
// Moves under `parent` keeping the world placement, then sets the local position.
void SetParentAndLocalPosition(engine::Transform& t, engine::Transform* parent,
                               engine::Vector3 localPosition);
// Local position zero, local scale one, local rotation zero.
void LocalReset(engine::Transform& t);
void SetLocalScaleX(engine::Transform& t, float x);
void SetLocalScaleY(engine::Transform& t, float y);
void SetLocalScaleZ(engine::Transform& t, float z);

// A uniformly random world rotation (the engine rotates about the view axis only).
void RandomRotation(engine::Transform& t);
inline void RandomRotation(engine::GameObject& go) {
    RandomRotation(*go.transform());
}
inline void RandomRotation(engine::Component& c) {
    RandomRotation(*c.transform());
}

}  // namespace Kelvor::Extensions

}  // namespace twofold
