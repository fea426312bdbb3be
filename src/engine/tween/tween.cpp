/*
 * Builds tweens for transform properties and plain values, plus delayed calls, and hands them to
 * the active scene's manager. The transform functions end in Channel or VectorTween, which pass
 * the manager one callback that records the starting value and one that writes the interpolated
 * value for progress p. Both set the transform as the tween's target, the object that Kill goes
 * by.
 */
#include "engine/tween/tween.h"

#include "engine/core/scene.h"

namespace engine::tween {

// Looks up the active scene on each call, so a kill goes to the manager of the scene active at
// that moment, not of the one active when the tween was made.
TweenManager& Manager() {
    return Scene::RequireActive().tweens();
}

namespace {

// Tweens one float of a transform, read and written through the two accessors.
template <class Get, class Set>
TweenHandle Channel(Transform* t, float to, float duration, Get get, Set set) {
    Ref<Transform> ref(t);
    // Shared because two separate callbacks use it: the first stores the value, the second reads
    // it. Until the first has run it holds 0.
    auto from = std::make_shared<float>();
    return Manager()
        .Create(
            duration,
            [ref, from, get] {
                if (auto* tr = ref.Get()) *from = get(*tr);
            },
            [ref, from, to, set](float p, int) {
                // The reference is resolved anew on each step; when it yields nothing, the step is
                // skipped.
                if (auto* tr = ref.Get()) set(*tr, Lerp(*from, to, p));
            })
        .SetTarget(t);
}

// Works as Channel does, for a whole Vector2 or Vector3. Each step writes all components, so it
// overrides whatever else moves one of them.
template <class V, class Get, class Set>
TweenHandle VectorTween(Transform* t, V to, float duration, Get get, Set set) {
    Ref<Transform> ref(t);
    auto from = std::make_shared<V>();
    return Manager()
        .Create(
            duration,
            [ref, from, get] {
                if (auto* tr = ref.Get()) *from = get(*tr);
            },
            [ref, from, to, set](float p, int) {
                if (auto* tr = ref.Get()) set(*tr, Lerp(*from, to, p));
            })
        .SetTarget(t);
}

// One coordinate (0 = x, 1 = y) of the world or local position.
TweenHandle AxisTween(Transform* t, float to, float duration, bool world, int axis) {
    return Channel(
        t, to, duration,
        [world, axis](Transform& tr) {
            const Vector3 p = world ? tr.position() : tr.localPosition();
            return axis == 0 ? p.x : p.y;
        },
        [world, axis](Transform& tr, float v) {
            // Rereads the position and replaces one coordinate, so an X and a Y tween can run
            // together: at (3, 4), v = 5 on axis 0 writes (5, 4) and keeps z.
            Vector3 p = world ? tr.position() : tr.localPosition();
            (axis == 0 ? p.x : p.y) = v;
            if (world)
                tr.SetPosition(p);
            else
                tr.SetLocalPosition(p);
        });
}

}  // namespace

TweenHandle DOValue(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start is given, so no callback records it. No target is set here, so Kill by object
    // needs the caller to set one on the handle. onValue must hold a function, as calling an empty
    // one throws.
    return Manager().Create(duration, nullptr,
                            [from, to, onValue](float p, int) { onValue(Lerp(from, to, p)); });
}

TweenHandle DOMove(Transform* t, Vector3 to, float duration) {
    return VectorTween(
        t, to, duration, [](Transform& tr) { return tr.position(); },
        [](Transform& tr, Vector3 v) { tr.SetPosition(v); });
}
TweenHandle DOMoveX(Transform* t, float to, float duration) {
    return AxisTween(t, to, duration, true, 0);
}
TweenHandle DOMoveY(Transform* t, float to, float duration) {
    return AxisTween(t, to, duration, true, 1);
}
TweenHandle DOLocalMove(Transform* t, Vector3 to, float duration) {
    return VectorTween(
        t, to, duration, [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, Vector3 v) { tr.SetLocalPosition(v); });
}
TweenHandle DOLocalMoveX(Transform* t, float to, float duration) {
    return AxisTween(t, to, duration, false, 0);
}
TweenHandle DOLocalMoveY(Transform* t, float to, float duration) {
    return AxisTween(t, to, duration, false, 1);
}
TweenHandle DOScale(Transform* t, Vector3 to, float duration) {
    return VectorTween(
        t, to, duration, [](Transform& tr) { return tr.localScale(); },
        [](Transform& tr, Vector3 v) { tr.SetLocalScale(v); });
}
TweenHandle DOScale(Transform* t, float to, float duration) {
    return DOScale(t, Vector3(to, to, to), duration);
}
// Interpolates the angle as a plain number with no wrap-around: from 350 to 10 it passes 180
// instead of taking the short way.
TweenHandle DOLocalRotate(Transform* t, float degrees, float duration) {
    return Channel(
        t, degrees, duration, [](Transform& tr) { return tr.localRotation(); },
        [](Transform& tr, float v) { tr.SetLocalRotation(v); });
}
TweenHandle DOAnchorPos(Transform* t, Vector2 to, float duration) {
    return VectorTween(
        t, to, duration, [](Transform& tr) { return tr.anchoredPosition(); },
        [](Transform& tr, Vector2 v) { tr.SetAnchoredPosition(v); });
}
TweenHandle DOAnchorPosX(Transform* t, float to, float duration) {
    return Channel(
        t, to, duration, [](Transform& tr) { return tr.anchoredPosition().x; },
        [](Transform& tr, float v) {
            // Reads y afresh, so a DOAnchorPosY running on the same transform keeps its effect.
            tr.SetAnchoredPosition({v, tr.anchoredPosition().y});
        });
}
TweenHandle DOAnchorPosY(Transform* t, float to, float duration) {
    return Channel(
        t, to, duration, [](Transform& tr) { return tr.anchoredPosition().y; },
        [](Transform& tr, float v) {
            tr.SetAnchoredPosition({tr.anchoredPosition().x, v});
        });
}
TweenHandle DOSizeDelta(Transform* t, Vector2 to, float duration) {
    return VectorTween(
        t, to, duration, [](Transform& tr) { return tr.sizeDelta(); },
        [](Transform& tr, Vector2 v) { tr.SetSizeDelta(v); });
}

TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    return Manager().DelayedCall(delay, std::move(callback), ignoreTimeScale);
}

// A null target gives 0 before any scene is looked up.
int Kill(const Object* target, bool complete) {
    return target ? Manager().KillByTarget(target->GetId(), complete) : 0;
}
int KillById(const std::string& id, bool complete) {
    return Manager().KillById(id, complete);
}

}  // namespace engine::tween
