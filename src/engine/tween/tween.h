#pragma once
// The tween shortcuts game code uses. Each tween targets the object it moves, so it ends quietly
// when that object is destroyed, and Kill(object) stops it. The active scene's manager runs them.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

TweenManager& Manager();

// A tween of any value that can be interpolated with Lerp(from, to, t) and added (for
// incremental loops).
template <class T>
TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto from = std::make_shared<T>();
    return Manager().Create(
        duration, [getter, from] { *from = getter(); },
        [setter, from, end](float p, int loop) {
            setter(Lerp(*from, end, p));
            (void)loop;
        });
}

// Counts `from` to `to` and hands every step to `onValue` (a plain value tween).
TweenHandle DOValue(float from, float to, float duration, std::function<void(float)> onValue);

TweenHandle DOMove(Transform* t, Vector3 to, float duration);
TweenHandle DOMoveX(Transform* t, float to, float duration);
TweenHandle DOMoveY(Transform* t, float to, float duration);
TweenHandle DOLocalMove(Transform* t, Vector3 to, float duration);
TweenHandle DOLocalMoveX(Transform* t, float to, float duration);
TweenHandle DOLocalMoveY(Transform* t, float to, float duration);
TweenHandle DOScale(Transform* t, Vector3 to, float duration);
TweenHandle DOScale(Transform* t, float to, float duration);
TweenHandle DOLocalRotate(Transform* t, float degrees, float duration);
TweenHandle DOAnchorPos(Transform* t, Vector2 to, float duration);
TweenHandle DOAnchorPosX(Transform* t, float to, float duration);
TweenHandle DOAnchorPosY(Transform* t, float to, float duration);
TweenHandle DOSizeDelta(Transform* t, Vector2 to, float duration);

// A timer; attach it to an object with SetTarget so it dies with that object.
TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

// Ends every tween of `target` (an object or one of its components' tweens are separate targets).
int Kill(const Object* target, bool complete = false);
int KillById(const std::string& id, bool complete = false);

}  // namespace engine::tween
