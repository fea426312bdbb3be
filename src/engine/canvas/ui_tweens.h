#pragma once
// Colour and alpha tweens of drawn things. Each targets the component it changes.
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

TweenHandle DOColor(Graphic* g, Color to, float duration);
TweenHandle DOFade(Graphic* g, float alpha, float duration);
TweenHandle DOFade(CanvasGroup* g, float alpha, float duration);
TweenHandle DOColor(SpriteRenderer* s, Color to, float duration);
TweenHandle DOFade(SpriteRenderer* s, float alpha, float duration);
TweenHandle DOColor(TextRenderer* t, Color to, float duration);
TweenHandle DOFade(TextRenderer* t, float alpha, float duration);
// The fill amount of a filled image (progress bars, timers).
TweenHandle DOFillAmount(Image* image, float to, float duration);

}  // namespace engine::tween
