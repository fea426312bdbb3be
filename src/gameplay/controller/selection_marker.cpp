/*
 * Builds the two board markers and makes them pulse. Both builders return an inactive object, and
 * activating it starts the pulse through OnEnable, while deactivating it stops the pulse through
 * OnDisable, so callers only switch the object on and off.
 */
#include "gameplay/controller/selection_marker.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace twofold {

void SelectionMarker::OnEnable() {
    // A pulse killed midway leaves the scale where it was, so each show starts again from one.
    transform()->SetLocalScale(engine::Vector3::One());
    engine::tween::DOScale(transform(), breathScale, breathSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetDecorative();
}

void SelectionMarker::OnDisable() {
    // The loop count of -1 never ends by itself, so it has to be killed here.
    engine::tween::Kill(transform());
}

engine::GameObject* MakeSelectionMarker(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* glow = go->AddComponent<engine::SpriteRenderer>();
    glow->shape = engine::ImageShape::RoundedRectangle;
    glow->size = {1.06f, 1.06f};
    glow->cornerRadius = 0.2f;
    glow->color = engine::Color(1, 1, 1, 0.38f);
    glow->sortingOrder = 30;
    go->AddComponent<SelectionMarker>();
    go->SetActive(false);
    return go;
}

engine::GameObject* MakeCursorFrame(const char* name) {
    // Each bar's centre sits at (1.1 - 0.09) / 2 = 0.505, which puts its outer edge at 0.505 +
    // 0.045 = 0.55, half of kOuter.
    constexpr float kOuter = 1.1f, kThickness = 0.09f;
    engine::GameObject* go = engine::GameObject::Create(name);
    // Four bars along the slot's edges, a little outside the block.
    const struct {
        engine::Vector2 offset, size;
    } bars[] = {
        {{0, (kOuter - kThickness) / 2}, {kOuter, kThickness}},
        {{0, -(kOuter - kThickness) / 2}, {kOuter, kThickness}},
        {{-(kOuter - kThickness) / 2, 0}, {kThickness, kOuter}},
        {{(kOuter - kThickness) / 2, 0}, {kThickness, kOuter}},
    };
    for (const auto& bar : bars) {
        engine::GameObject* piece = engine::GameObject::Create("edge");
        piece->transform()->SetParent(go->transform(), false);
        piece->transform()->SetLocalPosition({bar.offset.x, bar.offset.y, 0});
        auto* sprite = piece->AddComponent<engine::SpriteRenderer>();
        sprite->shape = engine::ImageShape::Rectangle;
        sprite->size = bar.size;
        sprite->color = engine::Color(1, 1, 1, 0.9f);
        sprite->sortingOrder = 30;
    }
    // Set before the first show, because OnEnable reads the scale when it starts the pulse.
    go->AddComponent<SelectionMarker>()->breathScale = 1.04f;
    go->SetActive(false);
    return go;
}

}  // namespace twofold
