/*
 * Builds tweens that carry a colour, an alpha or a fill amount from the value read off a component
 * to a target. The public functions choose a getter and a setter and pass them to Field, which
 * makes the tween from two callbacks: one stores the starting value, the other writes a blend of
 * it and the target.
 */
#include "engine/canvas/ui_tweens.h"

#include <memory>

#include "engine/tween/tween.h"

namespace engine::tween {
namespace {

// Tweens one value of a component through a getter and a setter, looking the component up again
// on every step so a destroyed target is never touched.
template <class C, class V, class Get, class Set>
TweenHandle Field(C* c, V to, float duration, Get get, Set set) {
    Ref<C> ref(c);
    // Both callbacks hold this one V, so what the first stores is what the second blends from;
    // captured by value, each would have its own copy.
    auto from = std::make_shared<V>();
    return Manager()
        .Create(
            duration,
            [ref, from, get] {
                if (C* x = ref.Get()) *from = get(*x);
            },
            [ref, from, to, set](float p, int) {
                // With *from at 0.2 and to at 1, p = 0.5 sets 0.6.
                if (C* x = ref.Get()) set(*x, Lerp(*from, to, p));
            })
        .SetTarget(c);
}

template <class C>
TweenHandle ColorOf(C* c, Color to, float duration) {
    return Field(
        c, to, duration, [](C& x) { return x.color; }, [](C& x, Color v) { x.color = v; });
}

template <class C>
TweenHandle AlphaOf(C* c, float to, float duration) {
    // Writes color.a alone, so changes made elsewhere to the rest of the colour survive a fade.
    // ColorOf writes the whole colour, alpha included.
    return Field(
        c, to, duration, [](C& x) { return x.color.a; }, [](C& x, float v) { x.color.a = v; });
}

}  // namespace

TweenHandle DOColor(Graphic* g, Color to, float duration) {
    return ColorOf(g, to, duration);
}
TweenHandle DOFade(Graphic* g, float alpha, float duration) {
    return AlphaOf(g, alpha, duration);
}
TweenHandle DOFade(CanvasGroup* g, float alpha, float duration) {
    return Field(
        g, alpha, duration, [](CanvasGroup& x) { return x.alpha; },
        [](CanvasGroup& x, float v) { x.alpha = v; });
}
TweenHandle DOColor(SpriteRenderer* s, Color to, float duration) {
    return ColorOf(s, to, duration);
}
TweenHandle DOFade(SpriteRenderer* s, float alpha, float duration) {
    return AlphaOf(s, alpha, duration);
}
TweenHandle DOColor(TextRenderer* t, Color to, float duration) {
    return ColorOf(t, to, duration);
}
TweenHandle DOFade(TextRenderer* t, float alpha, float duration) {
    return AlphaOf(t, alpha, duration);
}
TweenHandle DOFillAmount(Image* image, float to, float duration) {
    return Field(
        image, to, duration, [](Image& x) { return x.fillAmount; },
        [](Image& x, float v) { x.fillAmount = v; });
}

}  // namespace engine::tween
