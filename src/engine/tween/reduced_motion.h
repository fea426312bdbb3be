#pragma once
// The one switch for reduced motion: while it is on, decorative tweens (TweenHandle::SetDecorative)
// hold their resting value instead of moving, and the few effects that move by themselves ask it
// too. Timings never change with it: a held tween still runs its delay and duration and calls
// back when it would have, so nothing that waits on an animation sees a difference.
namespace engine::tween {

bool ReducedMotion();
void SetReducedMotion(bool on);

}  // namespace engine::tween
