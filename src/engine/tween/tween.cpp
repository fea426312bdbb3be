#include "engine/tween/tween.h"

#include "engine/core/scene.h"

namespace engine::tween {

TweenManager& Manager() { return Scene::RequireActive().tweens(); }

namespace {

// Tweens one float of a transform, read and written through the two accessors.
template <class Get, class Set>
TweenHandle Channel(Transform* t, float to, float duration, Get get, Set set) {
    Ref<Transform> ref(t);
    auto from = std::make_shared<float>();
    return Manager()
        .Create(
            duration, [ref, from, get] { if (auto* tr = ref.Get()) *from = get(*tr); },
            [ref, from, to, set](float p, int) { if (auto* tr = ref.Get()) set(*tr, Lerp(*from, to, p)); })
        .SetTarget(t);
}

template <class V, class Get, class Set>
TweenHandle VectorTween(Transform* t, V to, float duration, Get get, Set set) {
    Ref<Transform> ref(t);
    auto from = std::make_shared<V>();
    return Manager()
        .Create(
            duration, [ref, from, get] { if (auto* tr = ref.Get()) *from = get(*tr); },
            [ref, from, to, set](float p, int) { if (auto* tr = ref.Get()) set(*tr, Lerp(*from, to, p)); })
        .SetTarget(t);
}

}  // namespace

TweenHandle DOValue(float from, float to, float duration, std::function<void(float)> onValue) {
    return Manager().Create(duration, nullptr, [from, to, onValue](float p, int) { onValue(Lerp(from, to, p)); });
}

TweenHandle DOMove(Transform* t, Vector3 to, float duration) {
    return VectorTween(
        t, to, duration, [](Transform& tr) { return tr.position(); },
        [](Transform& tr, Vector3 v) { tr.SetPosition(v); });
}
TweenHandle DOMoveX(Transform* t, float to, float duration) {
    return Channel(
        t, to, duration, [](Transform& tr) { return tr.position().x; },
        [](Transform& tr, float v) {
            Vector3 p = tr.position();
            p.x = v;
            tr.SetPosition(p);
        });
}
TweenHandle DOMoveY(Transform* t, float to, float duration) {
    return Channel(
        t, to, duration, [](Transform& tr) { return tr.position().y; },
        [](Transform& tr, float v) {
            Vector3 p = tr.position();
            p.y = v;
            tr.SetPosition(p);
        });
}
TweenHandle DOLocalMove(Transform* t, Vector3 to, float duration) {
    return VectorTween(
        t, to, duration, [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, Vector3 v) { tr.SetLocalPosition(v); });
}
TweenHandle DOLocalMoveX(Transform* t, float to, float duration) {
    return Channel(
        t, to, duration, [](Transform& tr) { return tr.localPosition().x; },
        [](Transform& tr, float v) {
            Vector3 p = tr.localPosition();
            p.x = v;
            tr.SetLocalPosition(p);
        });
}
TweenHandle DOLocalMoveY(Transform* t, float to, float duration) {
    return Channel(
        t, to, duration, [](Transform& tr) { return tr.localPosition().y; },
        [](Transform& tr, float v) {
            Vector3 p = tr.localPosition();
            p.y = v;
            tr.SetLocalPosition(p);
        });
}
TweenHandle DOScale(Transform* t, Vector3 to, float duration) {
    return VectorTween(
        t, to, duration, [](Transform& tr) { return tr.localScale(); },
        [](Transform& tr, Vector3 v) { tr.SetLocalScale(v); });
}
TweenHandle DOScale(Transform* t, float to, float duration) { return DOScale(t, Vector3(to, to, to), duration); }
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
        [](Transform& tr, float v) { tr.SetAnchoredPosition({v, tr.anchoredPosition().y}); });
}
TweenHandle DOAnchorPosY(Transform* t, float to, float duration) {
    return Channel(
        t, to, duration, [](Transform& tr) { return tr.anchoredPosition().y; },
        [](Transform& tr, float v) { tr.SetAnchoredPosition({tr.anchoredPosition().x, v}); });
}
TweenHandle DOSizeDelta(Transform* t, Vector2 to, float duration) {
    return VectorTween(
        t, to, duration, [](Transform& tr) { return tr.sizeDelta(); },
        [](Transform& tr, Vector2 v) { tr.SetSizeDelta(v); });
}

TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    return Manager().DelayedCall(delay, std::move(callback), ignoreTimeScale);
}

int Kill(const Object* target, bool complete) {
    return target ? Manager().KillByTarget(target->GetId(), complete) : 0;
}
int KillById(const std::string& id, bool complete) { return Manager().KillById(id, complete); }

}  // namespace engine::tween
