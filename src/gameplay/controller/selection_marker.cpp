/*
 * Builds the pick marker and ties its breathing tween to being enabled, so showing or hiding the
 * object starts or stops it.
 */
#include "gameplay/controller/selection_marker.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace twofold {

void SelectionMarker::OnEnable() {
    // Hiding can stop the tween mid-breath, so each showing starts again from full size.
    transform()->SetLocalScale(engine::Vector3::One());
    engine::tween::DOScale(transform(), breathScale, breathSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}

void SelectionMarker::OnDisable() {
    // The tween loops endlessly and would not end by itself.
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

}  // namespace twofold
