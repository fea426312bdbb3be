/*
 * Passes a component's requests on to its game object and scene, where routines are filed under
 * the component's id. Before Attach there is no object, so SetEnabled just stores the flag and the
 * routine calls do nothing.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform* Component::transform() const {
    return game_object_ ? game_object_->transform() : nullptr;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (game_object_) game_object_->RefreshActiveState();
}

// Tests enabled_ and not enable_called_, so an enabled component can start a routine from Awake,
// before enable_called_ is set.
RoutineHandle Component::StartCoroutine(Routine routine) {
    // An inactive or disabled owner runs nothing (its routines stopped when it went out).
    if (!game_object_ || !enabled_ || destroy_queued_ || !game_object_->activeInHierarchy()) return {};
    return game_object_->scene()->routines().Start(GetId(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (game_object_) game_object_->scene()->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (game_object_) game_object_->scene()->routines().StopAllOf(GetId());
}

}  // namespace engine
